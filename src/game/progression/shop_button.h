#pragma once
// ShopButton: the button over the level that opens the skin shop. Its notice (an
// animated badge) shows while the skin catalogue holds skins acquired but not yet
// selected, kept up to date through OnInteractiveSkin while the button is enabled.

#include "engine/core/component.h"
#include "game/core/event_manager.h"

namespace game {

class ShopButton : public engine::Component {
  public:
    // The notice's animation; its object is shown and hidden. May be none.
    engine::Ref<engine::Component> noticeAnimation;

    // The input shield for 1.5 s, then the "Shop" scene opened over the level.
    void OpenShop();

    void OnEnable() override;
    void OnDisable() override;
    void OnSkinChange(GameEvent, engine::Component*, const EventParam&);
    bool NoticeShown() const;

  private:
    void UpdateNotice();
};

}  // namespace game
