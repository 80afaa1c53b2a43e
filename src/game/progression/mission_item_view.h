#pragma once
// MissionItemView: one row of the missions menu: the mission's icon, name, description
// (its target in place of "{0}"), progress "current/require" (and as a bar), and either the claim
// button (pressable once the mission is completed) or, once claimed, the "claimed" mark.
//
// OnClaimClick pays REWARD_GEM gems through the row's reward burst: the mission is
// marked claimed and the gems are added to the record at once (so a crash or a quit
// during the burst loses nothing), while the gem counter shows them when the burst
// completes. A row whose mission is not completed, or already claimed, pays nothing.

#include <cstdint>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/progression/achievement_save.h"
#include "game/ui/collect_animation.h"

namespace game {

class MissionItemView : public engine::Component {
  public:
    static constexpr int32_t REWARD_GEM = 50;

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::UiImage>
        progressFill;  // a filled image showing current/require; may be none
    engine::Ref<engine::UiImage> iconImage;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<CollectAnimation> collectAnimation;  // none: the counter updates at once
    engine::Ref<engine::GameObject> completedObject;

    Mission mission;
    bool hasMission = false;

    void Init(const Mission& m);
    void Refresh();
    void OnClaimClick();

    // The sprite name of a mission's icon, "" when the resource store has none.
    static std::string IconOf(const Mission& m);
};

}  // namespace game
