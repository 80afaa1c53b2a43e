#pragma once
// GameItem<T>: a catalogue (ItemCatalogue) that is also the one T of the run, reached
// through T::Instance(). It carries its own copy of the singleton contract of
// Singleton<T> (game/core/singleton.h): Instance() finds the one T in the loaded scenes or
// creates it on a new object named "<Type> (Singleton)" that survives scene loads; once a
// T has been destroyed, or the application quits, it returns nullptr with a warning for
// the rest of the run. The asset is read from resource path "<Type>" and the record is
// stored under "<Type>_SAVE_DATA".

#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/statics.h"
#include "game/core/type_name.h"
#include "game/progression/item_catalogue.h"

namespace game {

template <class T>
class GameItem : public ItemCatalogue {
  public:
    static T* Instance() {
        State& s = state();
        if (s.m_ShuttingDown) {
            engine::Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                                 "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
        if (!s.m_Instance) {
            if (T* found = engine::World::Current().FindObjectOfType<T>()) s.m_Instance = found;
        }
        if (!s.m_Instance) {
            engine::GameObject& go = engine::GameObject::Create("");
            T& created = go.AddComponent<T>();
            s.m_Instance = &created;
            go.SetName(TypeName<T>() + " (Singleton)");
            go.world().DontDestroyOnLoad(go);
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
        std::recursive_mutex m_Lock;
        engine::Ref<T> m_Instance;
        State() {
            // A new run (a new World in tests) starts every type afresh.
            Statics::OnReset([this] {
                m_ShuttingDown = false;
                m_Instance.Reset();
            });
        }
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace game
