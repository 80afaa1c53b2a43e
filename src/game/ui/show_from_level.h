#pragma once
// ShowFromLevel: shows its targets only from a level on. Each time it is enabled, every
// target is made active exactly when the level on screen (LevelChoice::CurrentLevelNumber:
// in warm-up the level about to be played, on the win panel the level just won) is
// fromLevel or later. The level screen uses it for what the first levels leave out.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace game {

class ShowFromLevel : public engine::Component {
  public:
    int32_t fromLevel = 1;
    std::vector<engine::Ref<engine::GameObject>> targets;

    void OnEnable() override;
};

}  // namespace game
