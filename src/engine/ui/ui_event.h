#pragma once
// UiEvent: the listener list of a widget event (a button's onClick).
//
// Two kinds of listener:
//   - a method of a component, with an optional argument, as a template wires it:
//       onClick.AddListener(gameplay, &Gameplay::NextLevel);
//       onClick.AddListener(room, &ChestRoom::OpenChest, chestView);  // object argument
//     Its target (and object argument) are held as Ref: Instantiate remaps them into the
//     copy, and a listener whose target is gone is skipped;
//   - a plain function: belongs to this instance and is not copied by Instantiate.
// Invoke calls the listeners in the order they were added. Listeners added or removed
// while it runs take effect from the next Invoke.

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class UiEvent {
  public:
    UiEvent() = default;
    UiEvent(const UiEvent& other);
    UiEvent& operator=(const UiEvent& other);

    // Returns a token for RemoveListener.
    int AddListener(std::function<void()> fn);
    template <class T>
    int AddListener(T& target, void (T::*method)()) {
        static_assert(std::is_base_of_v<Object, T>,
                      "UiEvent::AddListener: the target must be a component");
        return AddBound(&target, nullptr,
                        [method](Object* t, Object*) { (static_cast<T*>(t)->*method)(); });
    }
    // An object argument, passed as a pointer (nullptr once it has been destroyed).
    template <class T, class A>
    int AddListener(T& target, void (T::*method)(A*), A* argument) {
        static_assert(std::is_base_of_v<Object, A>,
                      "UiEvent::AddListener: pass plain values by value");
        return AddBound(&target, argument, [method](Object* t, Object* a) {
            (static_cast<T*>(t)->*method)(static_cast<A*>(a));
        });
    }
    // A plain value argument (number, string), copied into the listener.
    template <class T, class A, class V,
              class = std::enable_if_t<!std::is_pointer_v<std::decay_t<V>>>>
    int AddListener(T& target, void (T::*method)(A), V value) {
        return AddBound(&target, nullptr, [method, v = std::decay_t<A>(value)](Object* t, Object*) {
            (static_cast<T*>(t)->*method)(v);
        });
    }
    void RemoveListener(int token);
    void RemoveAllListeners();
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke() const;

  private:
    struct Listener {
        int token = 0;
        bool bound = false;
        Ref<Object> target;
        Ref<Object> argument;
        std::function<void(Object*, Object*)> call;
        std::function<void()> fn;
    };
    int AddBound(Object* target, Object* argument, std::function<void(Object*, Object*)> call);

    std::vector<Listener> listeners_;
    int nextToken_ = 1;
};

}  // namespace engine
