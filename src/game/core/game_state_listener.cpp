/*
 * Subscribes to three level events while enabled and passes start and end on to the bound UI
 * events; warm-up is received by an empty handler.
 */
#include "game/core/game_state_listener.h"

namespace game {

void GameStateListener::OnEnable() {
    EventManager* bus = EventManager::Instance();
    // Without a bus nothing is subscribed until the next enable.
    if (!bus) return;
    bus->AddListener(GameEvent::OnLevelWarmup, OnEvent(this, &GameStateListener::OnLevelWarmup));
    bus->AddListener(GameEvent::OnLevelStart, OnEvent(this, &GameStateListener::OnLevelStart));
    bus->AddListener(GameEvent::OnLevelEnd, OnEvent(this, &GameStateListener::OnLevelEnd));
}

void GameStateListener::OnDisable() {
    // Each removal names the same event, object and method as its subscription in OnEnable, so
    // change the two lists together.
    RemoveListenerIfBus(GameEvent::OnLevelWarmup, OnEvent(this, &GameStateListener::OnLevelWarmup));
    RemoveListenerIfBus(GameEvent::OnLevelStart, OnEvent(this, &GameStateListener::OnLevelStart));
    RemoveListenerIfBus(GameEvent::OnLevelEnd, OnEvent(this, &GameStateListener::OnLevelEnd));
}

void GameStateListener::OnLevelStart(GameEvent, engine::Component*, const EventParam&) {
    onLevelStart.Invoke();
}

void GameStateListener::OnLevelEnd(GameEvent, engine::Component*, const EventParam&) {
    onLeveComplete.Invoke();
}

}  // namespace game
