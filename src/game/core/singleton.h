#pragma once
// Singleton<T>: base of the game's long-lived service components. T::Instance() finds
// the one T in the loaded scenes or creates it on a new object named
// "<Type> (Singleton)" that survives scene loads. Once a T has been destroyed, or the
// application quits, Instance() returns nullptr with a warning for the rest of the run.
//
// Contract:
// - What Instance() returns has had its Awake: a T created here gets its life-cycle
//   calls at once even when first reached from inside a scene or template recipe, and a
//   T found in a scene still being built is woken before it is handed out.
// - Each type's state (the instance, the shut-down flag) belongs to the run: a new
//   World starts every type afresh.
// - Main thread only (asserted). Another thread that needs a service posts its work to
//   the main thread through engine::MainQueue. The per-type lock only guards the
//   find-or-create step against re-entry from T's own Awake.

#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/core/run_local.h"
#include "engine/core/status.h"
#include "engine/core/world.h"
#include "game/core/type_name.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance() {
        engine::World& world = engine::World::Current();
        ANTLINE_ASSERT(world.IsMainThread(),
                       "Singleton<T>::Instance is main-thread only: from another thread, post "
                       "the work to the main thread through engine::MainQueue");
        State& s = state();
        if (s.shuttingDown) {
            engine::Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                                 "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(Lock());
        if (!s.instance) {
            if (T* found = world.FindObjectOfType<T>()) {
                world.AwakeNow(*found);
                s.instance = found;
            }
        }
        if (!s.instance) {
            world.RunOutsideConstruction([&] {
                engine::GameObject& go = engine::GameObject::Create("");
                T& created = go.AddComponent<T>();  // its Awake runs here
                s.instance = &created;
                go.SetName(TypeName<T>() + " (Singleton)");
                world.DontDestroyOnLoad(go);
            });
        }
        return s.instance.Get();
    }

    static bool ShuttingDown() { return state().shuttingDown; }

    void OnApplicationQuit() override { state().shuttingDown = true; }
    void OnDestroy() override { state().shuttingDown = true; }

  private:
    struct State {
        bool shuttingDown = false;
        engine::Ref<T> instance;
    };
    static State& state() {
        static const engine::RunLocal<State> key;
        return key.Get();
    }
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
};

}  // namespace game
