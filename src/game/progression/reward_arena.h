#pragma once
// RewardArena: the scene that offers the next arena in catalogue order, by its preview
// image. On entry it records the offer as the arena catalogue's newest item (so the next
// level is played in it, claimed or not) and advances the reward counter. Claim grants
// the arena as a new, unselected item; skip grants nothing; both close the scene. With a
// full catalogue there is nothing to offer and claiming grants nothing.

#include <string>

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/scene.h"

namespace game {

class RewardArena : public Scene {
  public:
    engine::Ref<engine::UiImage> preview;
    engine::Ref<engine::Text> itemName;  // shows the offered item's name in capitals; may be none
    std::string arenaInProgress;

    void OnEnable() override;
    void OnClaimClick();
    void OnSkipClick();

  private:
    void Close();
};

}  // namespace game
