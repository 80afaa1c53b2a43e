#pragma once
// ArenaPart: marks a piece of a level that an arena recolours (ArenaLook): the floor,
// the floor's edge, a block and its top, the rim of an ant hole. The piece's own
// MeshRenderer is the one recoloured.

#include <cstdint>

#include "engine/core/component.h"

namespace game {

class ArenaPart : public engine::Component {
  public:
    enum class Kind : uint8_t { Floor, Edge, Block, BlockTop, HoleRim };
    Kind kind = Kind::Floor;
};

}  // namespace game
