/*
 * Keeps listeners in call order and runs them, with a flag telling bound ones (a target object and
 * a call) from plain functions. Tokens come from a growing counter and identify a listener for
 * removal.
 */
#include "engine/ui/ui_event.h"

namespace engine {

// Copied listeners keep their tokens, so the counter is copied too; otherwise a later addition
// could reuse one.
UiEvent::UiEvent(const UiEvent& other) : nextToken_(other.nextToken_) {
    for (const Listener& l : other.listeners_)
        if (l.bound) listeners_.push_back(l);  // Ref copies remap into an Instantiate copy
}

UiEvent& UiEvent::operator=(const UiEvent& other) {
    if (this != &other) {
        UiEvent copy(other);
        listeners_ = std::move(copy.listeners_);
        nextToken_ = copy.nextToken_;
    }
    return *this;
}

int UiEvent::AddListener(std::function<void()> fn) {
    Listener l;
    l.token = nextToken_++;
    l.fn = std::move(fn);
    listeners_.push_back(std::move(l));
    return listeners_.back().token;
}

int UiEvent::AddBound(Object* target, Object* argument,
                      std::function<void(Object*, Object*)> call) {
    Listener l;
    l.token = nextToken_++;
    l.bound = true;
    l.target = Ref<Object>(target);
    l.argument = Ref<Object>(argument);
    l.call = std::move(call);
    listeners_.push_back(std::move(l));
    return listeners_.back().token;
}

void UiEvent::RemoveListener(int token) {
    std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

void UiEvent::RemoveAllListeners() {
    listeners_.clear();
}

void UiEvent::Invoke() const {
    // A listener may add or remove listeners, which would invalidate iteration over listeners_
    // itself.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) {
        if (!l.bound) {
            if (l.fn) l.fn();
            continue;
        }
        // A missing target skips the call; a missing argument is passed on as null.
        Object* target = l.target.Get();
        if (!target) continue;
        l.call(target, l.argument.Get());
    }
}

}  // namespace engine
