#pragma once
// SkinNameLabel: a label that shows the selected skin's name in capitals ("ROYAL"),
// kept up to date through OnInteractiveSkin while it is enabled.

#include "engine/ui/text.h"
#include "game/core/event_manager.h"

namespace game {

class SkinNameLabel : public engine::Component {
  public:
    engine::Ref<engine::Text> text;

    void OnEnable() override;
    void OnDisable() override;
    void OnSkinChange(GameEvent, engine::Component*, const EventParam&);
};

}  // namespace game
