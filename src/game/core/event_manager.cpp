#include "game/core/event_manager.h"

#include <algorithm>

namespace game {

const char* GameEventName(GameEvent e) {
    switch (e) {
        case GameEvent::OnCoinChange:
            return "OnCoinChange";
        case GameEvent::OnGemChange:
            return "OnGemChange";
        case GameEvent::OnLevelChange:
            return "OnLevelChange";
        case GameEvent::OnLevelWarmup:
            return "OnLevelWarmup";
        case GameEvent::OnLevelStart:
            return "OnLevelStart";
        case GameEvent::OnLevelEnd:
            return "OnLevelEnd";
        case GameEvent::OnPreviewCoin:
            return "OnPreviewCoin";
        case GameEvent::OnInteractiveSkin:
            return "OnInteractiveSkin";
        case GameEvent::OnTriggerAchievement:
            return "OnTriggerAchievement";
        case GameEvent::OnMissionNotice:
            return "OnMissionNotice";
    }
    return "Unknown";
}

void EventManager::AddListener(GameEvent type, OnEvent listener) {
    Listeners[type].push_back(std::move(listener));
}

void EventManager::RemoveEvent(GameEvent type, const OnEvent& listener) {
    auto it = Listeners.find(type);
    if (it == Listeners.end()) return;
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), listener);
    if (pos != list.end()) list.erase(pos);
}

void EventManager::RemoveEvent(GameEvent type) {
    Listeners.erase(type);
}

void EventManager::PostNotification(GameEvent type, engine::Component* sender,
                                    const EventParam& param) {
    // By position over the live list: listeners may add and remove listeners while we walk.
    for (size_t i = 0;; ++i) {
        auto it = Listeners.find(type);
        if (it == Listeners.end() || i >= it->second.size()) return;
        OnEvent callback = it->second[i];  // a copy: the list may change under the call
        callback(type, sender, param);
    }
}

void EventManager::RemoveRedundancies() {
    for (auto it = Listeners.begin(); it != Listeners.end();) {
        if (it->second.empty())
            it = Listeners.erase(it);
        else
            ++it;
    }
}

void EventManager::Awake() {
    sceneLoadedToken_ = world().AddSceneLoadedListener(
        [this](engine::Scene&, engine::LoadSceneMode) { RemoveRedundancies(); });
}

void EventManager::OnDestroy() {
    world().RemoveSceneLoadedListener(sceneLoadedToken_);
    Singleton<EventManager>::OnDestroy();
}

}  // namespace game
