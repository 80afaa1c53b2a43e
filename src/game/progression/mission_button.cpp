/*
 * Shows or hides the badge by asking the achievement manager whether something new waits, both
 * when the button is enabled and on each mission notice.
 */
#include "game/progression/mission_button.h"

#include "engine/core/game_object.h"
#include "game/progression/achievement.h"

namespace game {

void MissionButton::Open() {
    if (Achievement* manager = Achievement::Instance) manager->OpenMenu();
}

void MissionButton::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnMissionNotice,
                         OnEvent(this, &MissionButton::OnMissionNotice));
    // Notices posted while the button was disabled did not reach it, so the badge is worked out
    // afresh here.
    UpdateBadge();
}

void MissionButton::OnDisable() {
    RemoveListenerIfBus(GameEvent::OnMissionNotice, OnEvent(this, &MissionButton::OnMissionNotice));
}

void MissionButton::OnMissionNotice(GameEvent, engine::Component*, const EventParam&) {
    UpdateBadge();
}

void MissionButton::UpdateBadge() {
    engine::Component* badge = noticeAnimation.Get();
    if (!badge) return;
    Achievement* manager = Achievement::Instance;
    // Without a manager the badge is hidden, so a state left from earlier cannot linger.
    badge->gameObject().SetActive(manager && manager->HasNew());
}

bool MissionButton::BadgeShown() const {
    const engine::Component* badge = noticeAnimation.Get();
    return badge && badge->gameObject().activeSelf();
}

}  // namespace game
