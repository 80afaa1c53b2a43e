/*
 * Draws one mission from a copy held in the row and pays its reward. Init stores the copy and
 * Refresh redraws every widget from it, skipping those that are not set. A claim changes the copy,
 * the achievement manager and the profile, then redraws, so the three have to be kept in step.
 */
#include "game/progression/mission_item_view.h"

#include <algorithm>

#include "engine/math/saturating.h"
#include "engine/platform/application.h"
#include "game/core/event_manager.h"
#include "game/core/profile.h"
#include "game/progression/achievement.h"

namespace game {

namespace {
// Shows the gems the record already holds (the setter posts OnGemChange for the counter).
void ShowGems() {
    if (Profile* p = Profile::Instance()) p->SetGem(p->Gem());
}
}  // namespace

std::string MissionItemView::IconOf(const Mission& m) {
    const std::string path = std::string(Achievement::ICON_FOLDER) + m.achievement.id;
    return engine::Assets().Exists(path, {".png"}) ? path : std::string();
}

void MissionItemView::Init(const Mission& m) {
    mission = m;
    hasMission = true;
    Refresh();
}

void MissionItemView::Refresh() {
    if (engine::Text* t = nameText.Get()) t->text = mission.achievement.name;
    if (engine::Text* t = descText.Get())
        t->text = Achievement::Describe(mission.achievement, mission.require);
    if (engine::Text* t = progressText.Get())
        t->text = std::to_string(mission.current) + "/" + std::to_string(mission.require);
    // The divisor is at least 1, so a requirement of 0 cannot divide by zero; 3 of 4 gives 0.75.
    if (engine::UiImage* bar = progressFill.Get())
        bar->fillAmount =
            static_cast<float>(mission.current) / static_cast<float>(std::max(mission.require, 1));
    if (engine::UiImage* icon = iconImage.Get()) {
        icon->sprite = IconOf(mission);
        icon->SetEnabled(!icon->sprite.empty());  // no icon rather than a blank plate
    }
    if (engine::Button* b = claimButton.Get()) {
        b->interactable = mission.completed;
        b->gameObject().SetActive(!mission.claimed);
    }
    if (engine::GameObject* mark = completedObject.Get()) mark->SetActive(mission.claimed);
}

void MissionItemView::OnClaimClick() {
    // The claimed flag in the row's own copy stops a second press from paying again.
    if (!hasMission || !mission.completed || mission.claimed) return;
    if (engine::Button* b = claimButton.Get()) b->interactable = false;
    Achievement* manager = Achievement::Instance;
    if (!manager) return;
    mission.claimed = true;
    manager->Claim(mission.achievement.id);
    if (Profile* p = Profile::Instance()) {
        // The sum is made in 64 bits and capped: 2147483640 gems plus 50 would overflow int32_t,
        // and is stored as 2147483647.
        const int64_t gems = static_cast<int64_t>(p->data.gem) + REWARD_GEM;
        p->data.gem =
            static_cast<int32_t>(std::min<int64_t>(gems, std::numeric_limits<int32_t>::max()));
        p->needSave = true;
    }
    // The callback captures nothing, so it does not depend on this row still existing when the
    // burst ends.
    if (CollectAnimation* burst = collectAnimation.Get())
        burst->Collect([] { ShowGems(); });
    else
        ShowGems();
    // Posted after the manager has taken the claim, so listeners such as the missions button's
    // badge read the new state.
    if (EventManager* bus = EventManager::Instance())
        bus->PostNotification(GameEvent::OnMissionNotice, this, mission.achievement.id);
    Refresh();
}

}  // namespace game
