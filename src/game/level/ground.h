#pragma once
// Ground: the arena's floor of four box pieces around the exit hole (a real gap), the
// exit hole carriers walk to, and the navigation surface the ants walk on.

#include "engine/core/world.h"

namespace engine {
class NavSurface;
}

namespace game {

class Ground : public engine::Component {
  public:
    engine::Vector2 size{10, 10};  // x: width along X, y: depth along Z; centred on the origin
    engine::Ref<engine::Transform> hole;  // local (x, z) places the gap; scale x, z its half sizes
    engine::Ref<engine::Transform> left, right, top, bottom;
    engine::Ref<engine::NavSurface> surface;

    engine::Transform* Hole() const { return hole.Get(); }
    engine::NavSurface* Surface() const;

    // Lays the four pieces out around the hole. Rebuilds the surface first, from the
    // layout as it was (a level-building operation; nothing in play calls it).
    void UpdateGround();
    // The same layout without the rebuild, for level builders.
    void LayOutPieces();

    void Awake() override;
};

}  // namespace game
