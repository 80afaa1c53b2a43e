#pragma once
// Singleton<T>: base of the game's long-lived service components. T::Instance() finds
// the one T in the loaded scenes or creates it on a new object named
// "<Type> (Singleton)" that survives scene loads. Once a T has been destroyed, or the
// application quits, Instance() returns nullptr with a warning for the rest of the run.

#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/statics.h"
#include "game/core/type_name.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance() {
        State& s = state();
        if (s.shuttingDown) {
            engine::Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                                 "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        if (!s.instance) {
            if (T* found = engine::World::Current().FindObjectOfType<T>()) s.instance = found;
        }
        if (!s.instance) {
            engine::GameObject& go = engine::GameObject::Create("");
            T& created = go.AddComponent<T>();  // its Awake runs here
            s.instance = &created;
            go.SetName(TypeName<T>() + " (Singleton)");
            go.world().DontDestroyOnLoad(go);
        }
        return s.instance.Get();
    }

    static bool ShuttingDown() { return state().shuttingDown; }

    void OnApplicationQuit() override { state().shuttingDown = true; }
    void OnDestroy() override { state().shuttingDown = true; }

  private:
    struct State {
        bool shuttingDown = false;
        std::recursive_mutex lock;
        engine::Ref<T> instance;
        State() {
            // A new run (a new World in tests) starts every type afresh.
            Statics::OnReset([this] {
                shuttingDown = false;
                instance.Reset();
            });
        }
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace game
