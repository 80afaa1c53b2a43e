#pragma once
// GameItem<T>: a catalogue (ItemCatalogue) that is also the one T of the run, reached
// through T::Instance(). It carries its own copy of the singleton contract of
// Singleton<T> (game/core/singleton.h): Instance() finds the one T in the loaded scenes or
// creates it on a new object named "<Type> (Singleton)" that survives scene loads; once a
// T has been destroyed, or the application quits, it returns nullptr with a warning for
// the rest of the run. As there, what Instance() returns has had its Awake, the state
// belongs to the run (a new World starts afresh) and other threads are refused. The asset
// is read from resource path "<Type>" and the record is stored under "<Type>_SAVE_DATA".

#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/core/run_local.h"
#include "engine/core/status.h"
#include "engine/core/world.h"
#include "game/core/type_name.h"
#include "game/progression/item_catalogue.h"

namespace game {

template <class T>
class GameItem : public ItemCatalogue {
  public:
    static T* Instance() {
        engine::World& world = engine::World::Current();
        ANTLINE_ASSERT(world.IsMainThread(),
                       "GameItem<T>::Instance is main-thread only: from another thread, post "
                       "the work to the main thread through engine::MainQueue");
        State& s = state();
        if (s.m_ShuttingDown) {
            engine::Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                                 "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(Lock());
        if (!s.m_Instance) {
            if (T* found = world.FindObjectOfType<T>()) {
                world.AwakeNow(*found);
                s.m_Instance = found;
            }
        }
        if (!s.m_Instance) {
            world.RunOutsideConstruction([&] {
                engine::GameObject& go = engine::GameObject::Create("");
                T& created = go.AddComponent<T>();
                s.m_Instance = &created;
                go.SetName(TypeName<T>() + " (Singleton)");
                world.DontDestroyOnLoad(go);
            });
        }
        return s.m_Instance.Get();
    }

    static bool ShuttingDown() { return state().m_ShuttingDown; }

    void OnApplicationQuit() override {
        ItemCatalogue::OnApplicationQuit();
        state().m_ShuttingDown = true;
    }
    void OnDestroy() override { state().m_ShuttingDown = true; }

  protected:
    GameItem() : ItemCatalogue(TypeName<T>()) {}

  private:
    struct State {
        bool m_ShuttingDown = false;
        engine::Ref<T> m_Instance;
    };
    static State& state() {
        static const engine::RunLocal<State> key;
        return key.Get();
    }
    // Guards the find-or-create step against re-entry from T's own Awake.
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex m_Lock;
        return m_Lock;
    }
};

}  // namespace game
