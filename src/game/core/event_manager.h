#pragma once
// EventManager: the game's synchronous event bus keyed by GameEvent.
//
// Delivery looks the event's list up once and walks it by position, reading its length
// afresh at every step: a listener added during a delivery of the same event is called
// in that delivery, and removing an entry at or before the current position makes the
// next entry be passed over. RemoveEvent(type) during a delivery of that event leaves the
// delivery walking the list it started on; a listener added after it starts a new list,
// called from the next post. A listener whose component has been destroyed is skipped
// (it is never called on a dead object) but stays listed until removed.
//
// Listening components add their listeners in OnEnable and remove them in OnDisable,
// after checking that EventManager::Instance() still returns a bus.

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "game/core/game_event.h"
#include "game/core/singleton.h"

namespace game {

using EventParam = std::any;

// A listener callback bound to a target object and a method. Two callbacks are equal
// when they have the same target and the same method.
class OnEvent {
  public:
    template <class C>
    OnEvent(C* target, void (C::*method)(GameEvent, engine::Component*, const EventParam&))
        : target_(target ? target->engine::Object::id() : engine::ObjectId{}),
          methodType_(typeid(method)) {
        static_assert(sizeof(method) <= sizeof(methodBytes_), "member pointer too large");
        std::memcpy(methodBytes_.data(), &method, sizeof(method));
        engine::Ref<C> ref(target);
        call_ = [ref, method](GameEvent e, engine::Component* sender, const EventParam& p) {
            if (C* t = ref.Get()) (t->*method)(e, sender, p);
        };
    }

    void operator()(GameEvent e, engine::Component* sender, const EventParam& param) const {
        call_(e, sender, param);
    }
    bool operator==(const OnEvent& other) const {
        return target_ == other.target_ && methodType_ == other.methodType_ &&
               methodBytes_ == other.methodBytes_;
    }

  private:
    engine::ObjectId target_;
    std::type_index methodType_;
    std::array<unsigned char, 2 * sizeof(void*)> methodBytes_{};
    std::function<void(GameEvent, engine::Component*, const EventParam&)> call_;
};

class EventManager : public Singleton<EventManager> {
  public:
    // The listeners of each event, in the order added; an event has no entry until its
    // first listener is added.
    std::map<GameEvent, std::vector<OnEvent>> Listeners;

    void AddListener(GameEvent type, OnEvent listener);
    // Removes the first callback equal to `listener`, if any.
    void RemoveEvent(GameEvent type, const OnEvent& listener);
    // Drops every listener of the event.
    void RemoveEvent(GameEvent type);
    void PostNotification(GameEvent type, engine::Component* sender = nullptr,
                          const EventParam& param = {});
    // Keeps only the events whose lists are not empty. Runs after every scene load.
    void RemoveRedundancies();

    void Awake() override;
    void OnDestroy() override;

  private:
    // A delivery in progress: the list it walks, and the list itself once the event has
    // been dropped from the table under it.
    struct Delivery {
        std::vector<OnEvent>* list;
        std::shared_ptr<std::vector<OnEvent>> detached;
    };
    void Detach(std::vector<OnEvent>& list);

    int sceneLoadedToken_ = 0;
    std::vector<Delivery*> deliveries_;  // innermost last
};

// The usual way for a listening component to remove a listener on disable. Once the
// bus is gone (the application is quitting) there is nothing to remove from, and asking
// for it would only log the singleton's warning for every listener.
inline void RemoveListenerIfBus(GameEvent type, const OnEvent& listener) {
    if (EventManager::ShuttingDown()) return;
    if (EventManager* bus = EventManager::Instance()) bus->RemoveEvent(type, listener);
}

}  // namespace game
