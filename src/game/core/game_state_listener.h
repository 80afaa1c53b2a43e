#pragma once
// GameStateListener: turns level events into editor-bound events, so scene objects can
// react to level start and level end without code of their own: a recipe wires them to
// named methods of components (onLevelStart.AddListener(fever, &Fever::TurnOn)), which
// Instantiate carries into every copy.

#include "engine/ui/ui_event.h"
#include "game/core/event_manager.h"

namespace game {

class GameStateListener : public engine::Component {
  public:
    engine::UiEvent onLevelStart;    // may have no listener
    engine::UiEvent onLeveComplete;  // may have no listener

    void OnEnable() override;
    void OnDisable() override;

    void OnLevelWarmup(GameEvent, engine::Component*, const EventParam&) {}
    void OnLevelStart(GameEvent, engine::Component*, const EventParam&);
    void OnLevelEnd(GameEvent, engine::Component*, const EventParam&);
};

}  // namespace game
