#pragma once
// MissionButton: the missions menu's entry button. Its badge (noticeAnimation's object, an
// animated "!") shows while a completed mission waits to be claimed, brought up to date on
// every OnMissionNotice while the button is enabled.

#include "engine/core/component.h"
#include "game/core/event_manager.h"

namespace game {

class MissionButton : public engine::Component {
  public:
    engine::Ref<engine::Component> noticeAnimation;  // may be none

    // The button's handler: opens the missions menu.
    void Open();
    bool BadgeShown() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnMissionNotice(GameEvent, engine::Component*, const EventParam&);

  private:
    void UpdateBadge();
};

}  // namespace game
