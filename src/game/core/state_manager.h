#pragma once
// StateManager<E>: a small state machine keyed by the values of an enumeration E.
// Changing state exits the current state and enters the new one with the owner. E
// needs a `const char* EnumName(E)` found by argument-dependent lookup, for messages.

#include <any>
#include <map>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/status.h"
#include "engine/core/world.h"

namespace game {

class State {
  public:
    virtual ~State() = default;
    virtual void Enter(const std::any& data) = 0;  // data: the machine's owner
    virtual void Exit() = 0;
    virtual void Execute() = 0;
};

class GameStateBase : public State {
  public:
    void Enter(const std::any&) override {}
};

class IntroState : public GameStateBase {
  public:
    void Enter(const std::any&) override {}
    void Execute() override {}
    void Exit() override {}
};

template <class E>
class StateManager : public engine::Component {
  public:
    void Configure(std::any go) { owner = std::move(go); }

    // A key registers once; a second registration is refused and the first stays. Errors
    // are also logged (at error level, with the returned message), so a caller that drops
    // the status still leaves a trace.
    engine::Status AddState(E key, std::shared_ptr<State> state) {
        if (states.count(key))
            return Fail(engine::StatusCode::Invalid,
                        std::string("An item with the same key has already been added. Key: ") +
                            EnumName(key));
        states.emplace(key, std::move(state));
        return engine::Status::Ok();
    }

    // An unregistered key is refused (and logged) before any exit runs.
    engine::Status ChangeState(E key) {
        auto it = states.find(key);
        if (it == states.end())
            return Fail(engine::StatusCode::NotFound, std::string("State ") + EnumName(key) +
                                                          " selectionMode exist in state stack");
        if (currentState) {
            lastState = currentState;
            currentState->Exit();
        }
        stateKey_ = key;
        hasKey_ = true;
        currentState = it->second;
        currentState->Enter(owner);
        engine::Log::Warning(std::string("Change state to: ") + EnumName(key));
        return engine::Status::Ok();
    }

    void UpdateExecute() {
        if (currentState) currentState->Execute();
    }

    E CurrentStateKey() const { return stateKey_; }
    const std::shared_ptr<State>& CurrentState() const { return currentState; }

  protected:
    std::map<E, std::shared_ptr<State>> states;
    std::shared_ptr<State> currentState;
    std::shared_ptr<State> lastState;
    std::any owner;

  private:
    static engine::Status Fail(engine::StatusCode code, std::string message) {
        engine::Log::Error(message);
        return engine::Status::Error(code, std::move(message));
    }

    E stateKey_{};
    bool hasKey_ = false;
};

}  // namespace game
