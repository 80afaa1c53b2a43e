#pragma once
// GameStateListener: turns level events into scene-set callbacks, so scene objects can
// react to level start and level end without code of their own.

#include <functional>

#include "game/core/event_manager.h"

namespace game {

class GameStateListener : public engine::Component {
  public:
    std::function<void()> onLevelStart;    // may be unset
    std::function<void()> onLeveComplete;  // may be unset

    void OnEnable() override;
    void OnDisable() override;

    void OnLevelWarmup(GameEvent, engine::Component*, const EventParam&) {}
    void OnLevelStart(GameEvent, engine::Component*, const EventParam&);
    void OnLevelEnd(GameEvent, engine::Component*, const EventParam&);
};

class DontDestroy : public Singleton<DontDestroy> {
  public:
    void Start() override;
};

}  // namespace game
