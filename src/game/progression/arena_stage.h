#pragma once
// ArenaStage: puts the level in an arena. When the level scene comes up it asks the arena
// catalogue for the arena to play (RandomOwnedItem of the arena played last: the arena
// most recently offered when there is one, a free try, else one of the owned arenas
// other than the last, so owned arenas take turns), records it with Play, and builds
// that arena's template under itself (its ArenaLook then dresses the level). An arena
// without a template leaves the level as it was built.

#include <string>

#include "engine/core/component.h"

namespace game {

class ArenaStage : public engine::Component {
  public:
    // The arena this level is played in ("" before the level scene came up).
    const std::string& Arena() const { return arena_; }

    void Awake() override;

  private:
    std::string arena_;
};

}  // namespace game
