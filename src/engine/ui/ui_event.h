#pragma once
// UiEvent: the listener list of a widget event (a button's onClick); UiEventOf<float>
// and friends for events that pass values (a burst's step fraction).
//
// Two kinds of listener:
//   - a method of a component, as a template wires it:
//       onClick.AddListener(gameplay, &Gameplay::NextLevel);
//       onClick.AddListener(room, &ChestRoom::OpenChest, chestView);  // object argument
//       onClick.AddListener(shop, &Shop::Buy, 500);                    // value argument
//       stepEvent.AddListener(bar, &Bar::OnStep);                      // UiEventOf<float>
//     Its target (and object argument) are held as Ref: Instantiate remaps them into the
//     copy, and a listener whose target is gone is skipped;
//   - a plain function: belongs to this instance and is not copied by Instantiate.
// Invoke calls the listeners in the order they were added. Listeners added or removed
// while it runs take effect from the next Invoke.

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class... Args>
class UiEventOf {
  public:
    UiEventOf() = default;
    UiEventOf(const UiEventOf& other) : nextToken_(other.nextToken_) {
        for (const Listener& l : other.listeners_)
            if (l.bound) listeners_.push_back(l);  // Ref copies remap inside an Instantiate
    }
    UiEventOf& operator=(const UiEventOf& other) {
        if (this != &other) {
            UiEventOf copy(other);
            listeners_ = std::move(copy.listeners_);
            nextToken_ = copy.nextToken_;
        }
        return *this;
    }

    // Each returns a token for RemoveListener.
    int AddListener(std::function<void(Args...)> fn) {
        Listener l;
        l.fn = std::move(fn);
        return Add(std::move(l));
    }
    template <class T>
    int AddListener(T& target, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, T>,
                      "UiEvent::AddListener: the target must be a component");
        return AddBound(&target, nullptr, [method](Object* t, Object*, Args... args) {
            (static_cast<T*>(t)->*method)(args...);
        });
    }
    // Events without values: a method taking an object, passed as a pointer (nullptr
    // once that object has been destroyed).
    template <class T, class A>
    requires(sizeof...(Args) == 0) int AddListener(T& target, void (T::*method)(A*), A* argument) {
        static_assert(std::is_base_of_v<Object, A>,
                      "UiEvent::AddListener: pass plain values by value");
        return AddBound(&target, argument, [method](Object* t, Object* a) {
            (static_cast<T*>(t)->*method)(static_cast<A*>(a));
        });
    }
    // Events without values: a method taking a plain value (number, string), copied in.
    template <class T, class A, class V>
    requires(sizeof...(Args) == 0 &&
             !std::is_pointer_v<std::decay_t<V>>) int AddListener(T& target, void (T::*method)(A),
                                                                  V value) {
        return AddBound(&target, nullptr, [method, v = std::decay_t<A>(value)](Object* t, Object*) {
            (static_cast<T*>(t)->*method)(v);
        });
    }
    void RemoveListener(int token) {
        std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot) {
            if (!l.bound) {
                if (l.fn) l.fn(args...);
            } else if (Object* target = l.target.Get()) {
                l.call(target, l.argument.Get(), args...);
            }
        }
    }

  private:
    struct Listener {
        int token = 0;
        bool bound = false;
        Ref<Object> target;
        Ref<Object> argument;
        std::function<void(Object*, Object*, Args...)> call;
        std::function<void(Args...)> fn;
    };
    int Add(Listener l) {
        l.token = nextToken_++;
        listeners_.push_back(std::move(l));
        return listeners_.back().token;
    }
    int AddBound(Object* target, Object* argument,
                 std::function<void(Object*, Object*, Args...)> call) {
        Listener l;
        l.bound = true;
        l.target = Ref<Object>(target);
        l.argument = Ref<Object>(argument);
        l.call = std::move(call);
        return Add(std::move(l));
    }

    std::vector<Listener> listeners_;
    int nextToken_ = 1;
};

using UiEvent = UiEventOf<>;

}  // namespace engine
