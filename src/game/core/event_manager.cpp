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
    auto it = Listeners.find(type);
    if (it == Listeners.end()) return;
    Detach(it->second);
    Listeners.erase(it);
}

void EventManager::Detach(std::vector<OnEvent>& list) {
    // A delivery walking this list keeps walking it: the list moves out of the table into
    // a holder the deliveries share, and a listener added from now on starts a new list.
    std::shared_ptr<std::vector<OnEvent>> kept;
    for (Delivery* d : deliveries_) {
        if (d->list != &list) continue;
        if (!kept) kept = std::make_shared<std::vector<OnEvent>>(std::move(list));
        d->list = kept.get();
        d->detached = kept;
    }
}

void EventManager::PostNotification(GameEvent type, engine::Component* sender,
                                    const EventParam& param) {
    auto it = Listeners.find(type);
    if (it == Listeners.end()) return;
    // The list is looked up once and walked by position, its length read afresh at every
    // step: listeners may add and remove listeners, or drop the whole event, as we walk.
    Delivery delivery{&it->second, nullptr};
    deliveries_.push_back(&delivery);
    struct Done {
        std::vector<Delivery*>& deliveries;
        ~Done() { deliveries.pop_back(); }
    } done{deliveries_};
    for (size_t i = 0; i < delivery.list->size(); ++i) {
        OnEvent callback = (*delivery.list)[i];  // a copy: the list may change under the call
        callback(type, sender, param);
    }
}

void EventManager::RemoveRedundancies() {
    for (auto it = Listeners.begin(); it != Listeners.end();) {
        if (it->second.empty()) {
            Detach(it->second);
            it = Listeners.erase(it);
        } else {
            ++it;
        }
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
