#pragma once
// World: the running game. It owns the loaded scenes, the clock, the input state, the
// routine scheduler and the engine systems (physics, navigation, tweens, rendering),
// and runs one frame at a time in this order:
//
//   1. input has been sampled by the platform (Input is fed before Step); each system's
//      FrameStart (platform services hand over what their threads finished), then the
//      tasks other threads posted to the MainQueue run, in post order
//   2. fixed steps: while accumulated time >= fixedDeltaTime: FixedUpdate of every
//      enabled component, routines waiting for a fixed step, then each system's
//      FixedStep (the physics step, then trigger-enter calls)
//   3. Start where due, Update, routines waiting for the next frame or for time, then
//      each system's AfterUpdate (tweens and delayed calls)
//   4. LateUpdate, each system's LateUpdate (navigation agents move), then Render
//      (when a renderer is attached) and OnGUI
//   5. routines waiting for the end of the frame, deferred destruction, scene loads
//
// A World is one run of the game: besides its scenes and systems it owns the scene and
// template recipes registered for the run, the run's random source, and every
// run-local value (see run_local.h), so a new World is a new run with nothing left over
// from the last one. One World is current at a time (World::Current()); the game's
// statics (singletons, Instance fields) reach it through that.
//
// Main thread only (the thread that created it), except mainQueue(), which any thread
// may post to: other threads hand their work to the main thread that way.

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/main_queue.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time_state.h"
#include "engine/core/update_order.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

using SceneRecipe = std::function<void(Scene&)>;
using TemplateRecipe = std::function<void(GameObject& root)>;

// An engine subsystem driven by the frame. Systems are owned by the world.
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void FrameStart(World&) {}   // at the start of Step, before the MainQueue runs
    virtual void FixedStep(World&) {}    // after FixedUpdate and fixed-step routines
    virtual void AfterUpdate(World&) {}  // after Update and frame routines
    virtual void LateUpdate(World&) {}   // after LateUpdate
    virtual void Render(World&) {}       // after LateUpdate systems
    virtual void EndOfFrame(World&) {}   // after end-of-frame routines, before destruction
    // Lower runs first within a phase; the values are update_order's (update_order.h).
    virtual int Order() const { return update_order::DEFAULT; }
};

// A run-local value's storage in its world (see run_local.h).
class RunSlot {
  public:
    virtual ~RunSlot() = default;
};

struct ScreenInfo {
    int width = 540;
    int height = 960;
    float dpi = 160;
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    // ---- Clock and frame ------------------------------------------------------------
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    // One whole frame of `deltaTime` game seconds (before the time scale) and
    // `realDeltaTime` real seconds.
    void Step(float deltaTime, float realDeltaTime);
    Input& input() { return input_; }
    // Tasks from other threads, run at the start of each frame (step 1 above).
    MainQueue& mainQueue() { return mainQueue_; }
    // True on the thread that created this world, where all game code runs.
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    ScreenInfo& screen() { return screen_; }
    int targetFrameRate = -1;
    // The run's random source; the runner seeds it from --seed, so a run repeats exactly.
    Random& random() { return random_; }

    // ---- Scenes -----------------------------------------------------------------------
    // A later registration under the same name replaces the earlier one.
    void RegisterScene(const std::string& name, SceneRecipe recipe);
    bool HasScene(const std::string& name) const;
    // Names of the registered scenes, sorted.
    std::vector<std::string> SceneNames() const;
    // Asks for a load at the end of the frame (step 5). Unknown names log an error.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Carries out pending loads and unloads now (start-up and tests).
    void FlushSceneChanges();
    // Unloads at the end of the frame; returns false when no scene of that name is loaded.
    bool UnloadSceneAsync(const std::string& name);
    bool UnloadSceneAsync(Scene& scene);
    // Loaded scenes in load order, without the persistent one.
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene& GetSceneAt(int index) const { return *scenes_.at(index); }
    std::vector<std::string> LoadedSceneNames() const;
    Scene* GetSceneByName(const std::string& name) const;
    Scene& persistentScene() { return *persistent_; }
    // Where new root objects go: the scene being built, else the first loaded scene,
    // else the persistent one.
    Scene& activeScene();
    using SceneLoadedFn = std::function<void(Scene&, LoadSceneMode)>;
    int AddSceneLoadedListener(SceneLoadedFn fn);
    void RemoveSceneLoadedListener(int token);

    // ---- Objects ----------------------------------------------------------------------
    // Destroys a GameObject (with its sub-tree) or a Component at the end of the frame.
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);
    // Moves the object's root to the persistent scene, kept across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    // Moves an object and its sub-tree into another scene's ownership.
    void MoveToScene(GameObject& object, Scene& target);
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : SearchOrder())
            for (GameObject* root : s->GetRootGameObjects())
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : SearchOrder())
            for (GameObject* root : s->GetRootGameObjects())
                for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    // Finds an active object by path from a root ("WinPanel/Next"), in any loaded scene.
    GameObject* Find(const std::string& path) const;

    // ---- Templates ---------------------------------------------------------------------
    // A later registration replaces the earlier one; a prototype built from the earlier
    // recipe is kept.
    void RegisterTemplate(const std::string& path, TemplateRecipe recipe);
    bool HasTemplate(const std::string& path) const;
    // The template's prototype (built once per world, never live), or nullptr.
    GameObject* LoadTemplate(const std::string& path);
    template <class T>
    T* LoadTemplate(const std::string& path) {
        GameObject* go = LoadTemplate(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Deep copy of `original` and its sub-tree under `parent` (or a root of the active
    // scene), named original + " (Clone)". References inside the copied sub-tree point
    // into the copy. The copy's local pose is the original's local pose.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    // Copies the component's object; returns the copy's matching component.
    template <class T>
    T& Instantiate(const T& original, Transform* parent = nullptr) {
        GameObject& copy = Instantiate(original.gameObject(), parent);
        return *static_cast<T*>(MatchingComponent(original, copy));
    }

    // ---- Construction scope ------------------------------------------------------------
    // Inside a scope, life-cycle calls of new components wait for the scope's end, so a
    // recipe can set fields before Awake. Scopes nest.
    void BeginConstruction(Scene* scene);
    void EndConstruction();
    // Runs `fn` as if outside every construction scope: components added during it get
    // Awake and OnEnable at once, and new root objects go to the persistent scene. For
    // services first reached from inside a recipe, which must be ready when handed out.
    void RunOutsideConstruction(const std::function<void()>& fn);
    // Delivers a component's pending Awake and OnEnable now (it waits in a construction
    // scope); does nothing when they have run or its object is inactive.
    void AwakeNow(Component& component);

    // ---- Platform notifications --------------------------------------------------------
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool isQuitting() const { return quitting_; }

    // ---- Systems -----------------------------------------------------------------------
    template <class T>
    T* GetSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T, class... Args>
    T& GetOrAddSystem(Args&&... args) {
        if (T* t = GetSystem<T>()) return *t;
        auto sys = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sys;
        AddSystem(std::type_index(typeid(T)), std::move(sys));
        return ref;
    }

    // ---- Routines (used by Component) --------------------------------------------------
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component& owner);
    size_t runningRoutineCount() const;

    // ---- Run-local values (used by RunLocal) --------------------------------------------
    RunSlot* FindRunSlot(size_t index) const {
        return index < runSlots_.size() ? runSlots_[index].get() : nullptr;
    }
    void SetRunSlot(size_t index, std::unique_ptr<RunSlot> slot);

    // Internal: life-cycle bookkeeping called by GameObject.
    void OnComponentAttached(Component& component);
    void DeliverActivation(Component& component, bool active);
    bool inConstruction() const { return constructionDepth_ > 0; }

  private:
    struct RoutineEntry {
        Routine::Handle handle;
        Ref<Component> owner;
        RoutineId id;
        bool stopped = false;
        bool running = false;
        bool finished = false;
    };
    void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
    std::vector<Scene*> SearchOrder() const;
    static Component* MatchingComponent(const Component& original, GameObject& copy);
    void RunFixedStep();
    void RunStarts();
    void ResumeRoutines(WaitKind phase);
    void ResumeEntry(RoutineEntry& entry);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ProcessDestroyQueue();
    void UnloadNow(Scene& scene);
    void LoadNow(const std::string& name, LoadSceneMode mode);
    void CompactComponents();
    void DeliverLifecycle(Component& component);

    // Declared first so it outlives the systems: their threads may post while they stop.
    MainQueue mainQueue_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    TimeState time_;
    double fixedAccumulator_ = 0;
    Random random_;
    Input input_;
    ScreenInfo screen_;

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> assets_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> unloadingScenes_;
    int nextSceneHandle_ = 1;
    std::vector<std::pair<std::string, LoadSceneMode>> pendingLoads_;
    std::vector<std::pair<int, SceneLoadedFn>> sceneLoaded_;
    int nextListenerToken_ = 1;
    std::unordered_map<std::string, SceneRecipe> sceneRecipes_;
    std::unordered_map<std::string, TemplateRecipe> templateRecipes_;
    std::unordered_map<std::string, GameObject*> prototypes_;

    std::vector<Component*> components_;  // awoken components, in creation order
    bool componentsDirty_ = false;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> constructionQueue_;
    std::vector<Scene*> constructionScenes_;
    int constructionDepth_ = 0;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;

    std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> systemOrder_;

    std::vector<std::unique_ptr<RunSlot>> runSlots_;

    bool quitRequested_ = false;
    bool quitting_ = false;
};

}  // namespace engine
