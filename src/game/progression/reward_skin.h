#pragma once
// RewardSkin: the scene that hands out the next skin in catalogue order. On entry it
// takes the skin in progress, shows its model under `skinWraper` and advances the
// catalogue's reward counter at once, so a skipped skin is offered again only as the
// counter and the owned list decide. Claim grants and selects the skin; skip grants
// nothing; both close the scene. With a full catalogue there is nothing to offer:
// the scene shows no model and claiming grants nothing.

#include <string>

#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/core/scene.h"

namespace game {

class RewardSkin : public Scene {
  public:
    engine::Ref<engine::Transform> skinWraper;  // holder of the offered skin's model
    engine::Ref<engine::Text> itemName;  // shows the offered item's name in capitals; may be none
    std::string skinInProgress;

    void OnEnable() override;
    void OnClaimClick();
    void OnSkipClick();

  private:
    void Close();
};

}  // namespace game
