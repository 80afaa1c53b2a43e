/*
 * Runs the game one frame at a time over a flat list of awoken components and a sorted list of
 * systems. New components wait in a queue while a construction scope is open; when the outermost
 * scope closes they get Awake and OnEnable and join the list, and a later Step gives them Start
 * before any update hook. Destroying a component only blanks its slot in that list, so the index
 * loops of Step stay valid, and the gaps are closed at the end of the frame. Scene loads, unloads
 * and Destroy calls are likewise recorded when asked for and carried out after the frame's hooks.
 * Scenes, templates and copies are all built through the same construction scopes.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/run_local.h"
#include "engine/core/status.h"

namespace engine {
namespace {

World* gCurrent = nullptr;
// Every live world, oldest first: when the current one goes, the newest left is current.
std::vector<World*> gLive;
// Counts the indices handed to run-local keys by all worlds together, so one key has the same slot
// index in each world.
std::atomic<size_t> gRunLocalCount{0};

// Lists a parent before its children. Instantiate needs that to find a parent's copy already made,
// and DestroyNow walks the list backwards to free children first.
void CollectSubtree(const GameObject& go, std::vector<const GameObject*>& out) {
    out.push_back(&go);
    for (Transform* c : go.transform().children()) CollectSubtree(c->gameObject(), out);
}

}  // namespace

const TimeState& Time() {
    return World::Current().time();
}

World::World() {
    gLive.push_back(this);
    gCurrent = this;
    // The handles -1 and -2 can't meet those of loaded scenes, which count up from 1.
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    persistent_->loaded_ = true;
    // Holds the template prototypes. The isAssetScene_ flag keeps their components from ever
    // getting life-cycle calls.
    assets_ = std::make_unique<Scene>(*this, "__templates", -2);
    assets_->isAssetScene_ = true;
}

World::~World() {
    // Hooks run during the teardown reach their world through World::Current(), so this one is
    // made current even when another was; that other one is restored at the end.
    World* saved = gCurrent;
    gCurrent = this;
    // Scenes go in reverse load order, the persistent objects last, as at an orderly exit.
    while (!scenes_.empty()) {
        // The scene leaves the list before its objects go, so searches made by their OnDisable and
        // OnDestroy don't find it, while the local pointer keeps it alive.
        std::unique_ptr<Scene> s = std::move(scenes_.back());
        scenes_.pop_back();
        UnloadNow(*s);
    }
    for (auto& s : unloadingScenes_) UnloadNow(*s);
    unloadingScenes_.clear();
    UnloadNow(*persistent_);
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    // Run-local values go before the systems, newest first: a value may hold handles
    // into a system, never the other way round.
    while (!runSlots_.empty()) {
        std::unique_ptr<RunSlot> slot = std::move(runSlots_.back());
        runSlots_.pop_back();
        slot.reset();
    }
    // Nothing posted from now on runs: the game is gone. Systems stop their threads as
    // they are destroyed.
    mainQueue_.Close();
    // These are raw pointers into systems_, so they are dropped before the systems they point to.
    systemOrder_.clear();
    systems_.clear();
    persistent_.reset();
    assets_.reset();
    // Erased before the choice below, so gLive.back() can't be this world. With A, B and C live
    // and C current, destroying A leaves C current; destroying C then makes B current.
    gLive.erase(std::find(gLive.begin(), gLive.end(), this));
    // Worlds may go in any order; none is left pointing at this one.
    gCurrent = saved != this ? saved : gLive.empty() ? nullptr : gLive.back();
}

World& World::Current() {
    ANTLINE_ASSERT(gCurrent != nullptr, "World::Current: create an engine::World first");
    return *gCurrent;
}

World* World::TryCurrent() {
    return gCurrent;
}

// ---- Frame ----------------------------------------------------------------------------

void World::Step(float deltaTime, float realDeltaTime) {
    gCurrent = this;
    time_.frameCount++;
    time_.unscaledDeltaTime = deltaTime;
    // A time scale of 0 makes this 0, so Update still runs but no time builds up for fixed steps;
    // the unscaled and real clocks go on.
    time_.deltaTime = deltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += deltaTime;
    time_.realtimeSinceStartup += realDeltaTime;

    ANTLINE_ASSERT(IsMainThread(),
                   "World::Step: step the world on the thread that created it; other threads "
                   "post to World::mainQueue()");
    // Each phase walks a copy of the list, because a hook may add a system and so change
    // systemOrder_. A system added this way joins from the next phase on.
    for (WorldSystem* s : std::vector<WorldSystem*>(systemOrder_)) s->FrameStart(*this);
    mainQueue_.Drain();

    // Components awoken since the last pass, such as those of a scene loaded at the end of the
    // previous frame, get Start before their first FixedUpdate.
    RunStarts();
    // With a fixed step of 0.02 s, frames of 1/60 s build up 0.0167 (no step), then 0.0333 (one
    // step, 0.0133 left), then 0.03 (one step, 0.01 left). A single long frame runs several steps.
    // The loop ends only by subtracting fixedDeltaTime, which must therefore be above zero.
    fixedAccumulator_ += time_.deltaTime;
    // A small tolerance keeps 1/60 s frames from drifting past a 0.02 s boundary.
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        RunFixedStep();
    }

    // A second pass for components created during the fixed steps, so they can take part in this
    // frame's Update.
    RunStarts();
    // The count is fixed before the loop, so components awoken by an Update are not visited in
    // this pass. Access is by index because such an addition may reallocate the vector. A null
    // entry is a component destroyed since the last compaction.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && (c->hooks_ & Component::kUpdate) && c->isActiveAndEnabled())
            c->Update();
    }
    ResumeRoutines(WaitKind::NextFrame);
    for (WorldSystem* s : std::vector<WorldSystem*>(systemOrder_)) s->AfterUpdate(*this);

    // The new count takes in components awoken during Update, but they have not had Start, so the
    // started_ test holds their LateUpdate back until the next frame.
    const size_t m = components_.size();
    for (size_t i = 0; i < m; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && (c->hooks_ & Component::kLate) && c->isActiveAndEnabled())
            c->LateUpdate();
    }
    for (WorldSystem* s : std::vector<WorldSystem*>(systemOrder_)) s->LateUpdate(*this);
    for (WorldSystem* s : std::vector<WorldSystem*>(systemOrder_)) s->Render(*this);
    const size_t g = components_.size();
    for (size_t i = 0; i < g; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && (c->hooks_ & Component::kGui) && c->isActiveAndEnabled())
            c->OnGUI();
    }

    ResumeRoutines(WaitKind::EndOfFrame);
    for (WorldSystem* s : std::vector<WorldSystem*>(systemOrder_)) s->EndOfFrame(*this);
    // Queued objects go before scenes are unloaded and loaded, so a new scene's recipe and Awake
    // calls no longer find them.
    ProcessDestroyQueue();
    FlushSceneChanges();
    input_.EndFrame();
    // Compaction moves components to other indices, so it waits until none of the frame's loops is
    // running.
    CompactComponents();
}

void World::RunFixedStep() {
    time_.fixedStepCount++;
    time_.fixedTime += time_.fixedDeltaTime;
    // Code called in a fixed step reads the fixed step's length from deltaTime. The frame's own
    // value is kept here and put back, since Update needs it afterwards.
    const float frameDelta = time_.deltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.inFixedStep = true;
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && (c->hooks_ & Component::kFixed) && c->isActiveAndEnabled())
            c->FixedUpdate();
    }
    ResumeRoutines(WaitKind::FixedStep);
    for (WorldSystem* s : std::vector<WorldSystem*>(systemOrder_)) s->FixedStep(*this);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
}

void World::RunStarts() {
    // Components started here may create components that start in the same pass.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // A component that is inactive or disabled keeps started_ false, so its Start waits for
        // the first pass that finds it active and enabled.
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

// Slides the live entries down over the gaps and keeps their order: [A, null, B, null, C] becomes
// [A, B, C]. Each listSlot_ is rewritten to match, because destruction uses it to find the entry
// to blank.
void World::CompactComponents() {
    if (!componentsDirty_) return;
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        if (!components_[r]) continue;
        components_[r]->listSlot_ = static_cast<int32_t>(w);
        components_[w++] = components_[r];
    }
    components_.resize(w);
    componentsDirty_ = false;
}

// ---- Life cycle -------------------------------------------------------------------------

void World::OnComponentAttached(Component& component) {
    if (component.gameObject().scene()->isAssetScene_) return;
    if (constructionDepth_ > 0) {
        // Queued as a Ref, so a component destroyed before the scope ends reads as null there and
        // is skipped.
        constructionQueue_.emplace_back(&component);
        return;
    }
    DeliverLifecycle(component);
}

// Can be called repeatedly: awoken_ lets Awake through once, and enableDelivered_ lets OnEnable
// through once until an OnDisable clears it. A component on an inactive object gets neither, and
// gets them when its activation is delivered.
void World::DeliverLifecycle(Component& c) {
    if (c.destroyed_ || c.gameObject().scene()->isAssetScene_) return;
    if (!c.gameObject().activeInHierarchy()) return;
    // Awake may destroy its own component; the Ref then turns null and c must not be touched
    // again.
    Ref<Component> alive(&c);
    if (!c.awoken_) {
        c.awoken_ = true;
        // The slot is taken before Awake runs, so components created inside that Awake come later
        // in the list, and destruction during it can find the entry.
        c.listSlot_ = static_cast<int32_t>(components_.size());
        components_.push_back(&c);
        c.Awake();
        if (!alive) return;
    }
    // The active state is read a second time because Awake may have switched its own object off.
    if (c.enabled_ && !c.enableDelivered_ && c.gameObject().activeInHierarchy()) {
        c.enableDelivered_ = true;
        c.OnEnable();
    }
}

void World::DeliverActivation(Component& c, bool active) {
    if (c.destroyed_ || c.gameObject().scene()->isAssetScene_) return;
    if (active) {
        // Inside a recipe the queued call comes at the scope's end.
        if (constructionDepth_ > 0 && !c.awoken_) return;
        DeliverLifecycle(c);
        return;
    }
    // Routines stop when the object goes inactive. A component that is merely disabled on an
    // active object keeps its routines running.
    if (!c.gameObject().activeInHierarchy()) StopRoutines(c);
    if (c.enableDelivered_) {
        // Cleared before the call, so a hook that leads back here doesn't get a second OnDisable.
        c.enableDelivered_ = false;
        c.OnDisable();
    }
}

// The top of the scene stack is what activeScene() returns, so new root objects land in the scene
// being built. Each call needs its EndConstruction.
void World::BeginConstruction(Scene* scene) {
    constructionDepth_++;
    constructionScenes_.push_back(scene);
}

void World::EndConstruction() {
    ANTLINE_ASSERT(constructionDepth_ > 0, "World::EndConstruction without BeginConstruction");
    constructionDepth_--;
    constructionScenes_.pop_back();
    // Inner scopes deliver nothing; their components stay queued until the outermost scope closes.
    if (constructionDepth_ > 0) return;
    // Awake and OnEnable in creation order, once the whole recipe has run. The queue is
    // taken first: an Awake that instantiates opens a scope of its own, which must not
    // deliver the rest of this one (OnEnable would come before that Awake returns).
    std::vector<Ref<Component>> queue;
    queue.swap(constructionQueue_);
    for (const Ref<Component>& ref : queue)
        if (Component* c = ref.Get()) DeliverLifecycle(*c);
}

void World::RunOutsideConstruction(const std::function<void()>& fn) {
    // The scope's queue is set aside, so nothing queued by the recipe is delivered early.
    const int depth = std::exchange(constructionDepth_, 0);
    // With the depth at 0 and the persistent scene on the stack, activeScene() returns that scene,
    // and a scope opened inside fn counts as outermost and delivers its own queue when it ends.
    std::vector<Scene*> scenes = std::exchange(constructionScenes_, {persistent_.get()});
    std::vector<Ref<Component>> queue = std::exchange(constructionQueue_, {});
    fn();
    constructionDepth_ = depth;
    constructionScenes_ = std::move(scenes);
    constructionQueue_ = std::move(queue);
}

// The component may still be in the construction queue. When its turn comes there, the flags set
// here make that second delivery do nothing.
void World::AwakeNow(Component& component) {
    if (!component.awoken_ || !component.enableDelivered_) DeliverLifecycle(component);
}

// ---- Run-local values ---------------------------------------------------------------------

size_t RunLocalKey::Assign() const {
    // The stored number is the index plus one, leaving 0 to mean unassigned. If two threads draw 4
    // and 5 and the first stores its 4, both return index 3; index 4 then belongs to no key.
    size_t expected = 0;
    const size_t mine = gRunLocalCount.fetch_add(1) + 1;
    // Two threads racing for a first use agree on the first index stored.
    if (!index_.compare_exchange_strong(expected, mine)) return expected - 1;
    return mine - 1;
}

void World::SetRunSlot(size_t index, std::unique_ptr<RunSlot> slot) {
    // Setting index 3 in a list of one grows it to four; the slots skipped stay null, which
    // FindRunSlot reports as not set.
    if (runSlots_.size() <= index) runSlots_.resize(index + 1);
    ANTLINE_ASSERT(!runSlots_[index], "World::SetRunSlot: the slot is taken; use FindRunSlot");
    runSlots_[index] = std::move(slot);
}

// ---- Scenes -----------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneRecipe recipe) {
    sceneRecipes_[name] = std::move(recipe);
}

bool World::HasScene(const std::string& name) const {
    return sceneRecipes_.count(name) > 0;
}

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : sceneRecipes_) names.push_back(name);
    // The map has no fixed order, so sorting keeps the result the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

void World::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name is registered.");
        return;
    }
    // The name is checked before it is queued, and recipes are replaced but not removed, so the
    // lookup in LoadNow finds one.
    pendingLoads_.emplace_back(name, mode);
}

bool World::UnloadSceneAsync(const std::string& name) {
    // Scenes already marked are passed over, so with two loaded scenes of one name a second call
    // marks the second.
    for (auto& s : scenes_)
        if (s->name() == name && !s->unloading_) return UnloadSceneAsync(*s);
    return false;
}

// Only marks the scene; FlushSceneChanges does the work. The persistent scene isn't in scenes_, so
// asking for it returns false.
bool World::UnloadSceneAsync(Scene& scene) {
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it) {
        if (it->get() != &scene) continue;
        scene.unloading_ = true;
        return true;
    }
    return false;
}

void World::FlushSceneChanges() {
    // Unloads asked for earlier in the frame go first, then loads in request order.
    for (auto it = scenes_.begin(); it != scenes_.end();) {
        if ((*it)->unloading_) {
            // Taken out of the list before its hooks run. Those may call LoadScene or
            // UnloadSceneAsync, which only queue or mark and so leave the iterator valid.
            std::unique_ptr<Scene> s = std::move(*it);
            it = scenes_.erase(it);
            UnloadNow(*s);
        } else {
            ++it;
        }
    }
    while (!pendingLoads_.empty()) {
        // Copied and erased before loading, since the recipe, an Awake or a listener may ask for
        // another load. Such a request is appended and carried out by this same loop.
        auto [name, mode] = pendingLoads_.front();
        pendingLoads_.erase(pendingLoads_.begin());
        LoadNow(name, mode);
    }
}

void World::LoadNow(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) {
            std::unique_ptr<Scene> s = std::move(scenes_.back());
            scenes_.pop_back();
            UnloadNow(*s);
        }
    }
    auto scene = std::make_unique<Scene>(*this, name, nextSceneHandle_++);
    Scene& ref = *scene;
    // Listed before the recipe runs, so searches made while the scene is being built can reach it.
    scenes_.push_back(std::move(scene));
    BeginConstruction(&ref);
    sceneRecipes_.at(name)(ref);
    // Awake and OnEnable of the whole scene run here, before loaded_ is set and before the
    // listeners hear of it.
    EndConstruction();
    ref.loaded_ = true;
    // A copy is walked so that listeners may add or remove listeners. One removed during these
    // calls is still called for this load.
    auto listeners = sceneLoaded_;
    for (auto& [token, fn] : listeners) fn(ref, mode);
}

void World::UnloadNow(Scene& scene) {
    scene.unloading_ = true;
    for (GameObject* root : scene.GetRootGameObjects()) DestroyNow(*root);
    scene.loaded_ = false;
}

std::vector<std::string> World::LoadedSceneNames() const {
    std::vector<std::string> names;
    for (const auto& s : scenes_) names.push_back(s->name());
    return names;
}

Scene* World::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene& World::activeScene() {
    // A null scene on top of the stack counts as no scene being built, and the choice falls to the
    // loaded ones.
    if (!constructionScenes_.empty() && constructionScenes_.back())
        return *constructionScenes_.back();
    for (auto& s : scenes_)
        if (!s->unloading_) return *s;
    return *persistent_;
}

int World::AddSceneLoadedListener(SceneLoadedFn fn) {
    const int token = nextListenerToken_++;
    sceneLoaded_.emplace_back(token, std::move(fn));
    return token;
}

void World::RemoveSceneLoadedListener(int token) {
    sceneLoaded_.erase(std::remove_if(sceneLoaded_.begin(), sceneLoaded_.end(),
                                      [&](const auto& p) { return p.first == token; }),
                       sceneLoaded_.end());
}

// The scene of template prototypes is left out, so Find and FindObjectsOfType don't return
// prototypes.
std::vector<Scene*> World::SearchOrder() const {
    std::vector<Scene*> order;
    for (const auto& s : scenes_) order.push_back(s.get());
    order.push_back(persistent_.get());
    return order;
}

GameObject* World::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    // "WinPanel/Next" gives the root name "WinPanel" and leaves "Next" for the Transform search.
    // Without a slash, substr takes the whole path.
    const std::string rootName = path.substr(0, slash);
    for (Scene* s : SearchOrder())
        for (GameObject* root : s->GetRootGameObjects()) {
            if (root->name() != rootName || !root->activeInHierarchy()) continue;
            if (slash == std::string::npos) return root;
            // When the rest of the path isn't found or is inactive, the search goes on to further
            // roots of the same name.
            Transform* t = root->transform().Find(std::string_view(path).substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
    return nullptr;
}

// ---- Objects ----------------------------------------------------------------------------

void World::Destroy(Object* object) {
    // Held as a Ref, so an object queued twice, or already gone with its parent, reads as null at
    // its later turn and is skipped.
    if (object) destroyQueue_.emplace_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
}

void World::ProcessDestroyQueue() {
    // Hooks run during destruction may destroy more; those go in the same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        // Copied out of the queue because a hook may queue more objects and reallocate the vector.
        Ref<Object> ref = destroyQueue_[i];
        DestroyImmediate(ref.Get());
    }
    destroyQueue_.clear();
}

// Works in passes over the whole sub-tree: mark, OnDisable, OnDestroy, unlist, free. Every hook
// therefore runs while all the objects of the sub-tree still exist. The mark comes first so that a
// hook destroying the same object again returns at once.
void World::DestroyNow(GameObject& root) {
    if (root.destroyed_) return;
    std::vector<const GameObject*> tree;
    CollectSubtree(root, tree);
    for (const GameObject* g : tree) const_cast<GameObject*>(g)->destroyed_ = true;
    // Slot 0 holds the object's Transform, so the hook passes start at 1.
    for (const GameObject* g : tree)
        for (size_t i = 1; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            StopRoutines(c);
            if (c.enableDelivered_) {
                c.enableDelivered_ = false;
                c.OnDisable();
            }
        }
    for (const GameObject* g : tree)
        for (size_t i = 1; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            // A component whose object was never active has had no Awake, and so gets no
            // OnDestroy.
            if (c.awoken_) c.OnDestroy();
        }
    for (const GameObject* g : tree)
        for (auto& c : g->components_) {
            c->destroyed_ = true;
            if (c->listSlot_ >= 0) {
                // Blanked, not erased: a loop of Step may be walking this list by index.
                components_[c->listSlot_] = nullptr;
                componentsDirty_ = true;
                c->listSlot_ = -1;
            }
        }
    root.transform_->DetachFromParent();
    Scene* scene = root.scene_;
    // Children first, so no object outlives a parent it links to.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject& g = *const_cast<GameObject*>(*it);
        g.transform_->children_.clear();
        g.transform_->parent_ = nullptr;
        // Release hands the object's ownership over, and it dies at the end of this turn of the
        // loop.
        std::unique_ptr<GameObject> owned = g.scene_->Release(g);
        (void)scene;
    }
}

void World::DestroyComponentNow(Component& c) {
    ANTLINE_ASSERT(dynamic_cast<Transform*>(&c) == nullptr,
                   "Destroy: a Transform goes with its GameObject; destroy the GameObject instead");
    if (c.destroyed_) return;
    StopRoutines(c);
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    c.destroyed_ = true;
    if (c.listSlot_ >= 0) {
        components_[c.listSlot_] = nullptr;
        componentsDirty_ = true;
    }
    auto& list = c.owner_->components_;
    // This frees c, so nothing may use it afterwards.
    list.erase(
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }));
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root()->gameObject();
    MoveToScene(root, *persistent_);
}

void World::MoveToScene(GameObject& object, Scene& target) {
    if (object.scene_ == &target) return;
    // A scene owns each of its objects singly, not through their parents, so the sub-tree is
    // handed over one object at a time.
    std::vector<const GameObject*> tree;
    CollectSubtree(object, tree);
    for (const GameObject* g : tree) {
        GameObject& m = *const_cast<GameObject*>(g);
        target.Adopt(m.scene_->Release(m));
    }
}

// ---- Templates ----------------------------------------------------------------------------

void World::RegisterTemplate(const std::string& path, TemplateRecipe recipe) {
    templateRecipes_[path] = std::move(recipe);
}

bool World::HasTemplate(const std::string& path) const {
    return templateRecipes_.count(path) > 0;
}

GameObject* World::LoadTemplate(const std::string& path) {
    auto cached = prototypes_.find(path);
    if (cached != prototypes_.end()) return cached->second;
    auto recipe = templateRecipes_.find(path);
    if (recipe == templateRecipes_.end()) return nullptr;
    const size_t slash = path.find_last_of('/');
    // The path "UI/Popup" names the root "Popup"; a path without a slash is used whole.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // While this scope is open the prototype scene is the active one, so the root created next
    // goes there and its components stay dormant.
    BeginConstruction(assets_.get());
    GameObject& root = GameObject::Create(name);
    // Cached before the recipe runs, so a template may refer to itself.
    prototypes_[path] = &root;
    recipe->second(root);
    EndConstruction();
    return &root;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    std::vector<const GameObject*> tree;
    CollectSubtree(original, tree);
    std::unordered_map<ObjectId, ObjectId, ObjectIdHash> remap;
    std::unordered_map<const GameObject*, size_t> indexOf;
    for (size_t i = 0; i < tree.size(); ++i) {
        indexOf[tree[i]] = i;
        // New ids are reserved for the whole sub-tree before anything is copied, so a reference to
        // an object copied later can already be translated. Destroyed components get none, as they
        // aren't copied.
        remap[tree[i]->id()] = ObjectRegistry::Reserve();
        for (const auto& c : tree[i]->components_)
            if (!c->destroyed_) remap[c->id()] = ObjectRegistry::Reserve();
    }
    Scene& target = parent ? *parent->gameObject().scene() : activeScene();
    BeginConstruction(&target);
    std::vector<GameObject*> copies(tree.size());
    {
        CloneScope scope(remap);
        for (size_t i = 0; i < tree.size(); ++i) {
            const GameObject& src = *tree[i];
            auto t = std::make_unique<Transform>(src.transform());
            auto owned = std::unique_ptr<GameObject>(
                new GameObject(src.name(), &target, remap.at(src.id()), std::move(t)));
            GameObject& go = target.Adopt(std::move(owned));
            go.tag = src.tag;
            go.layer = src.layer;
            go.activeSelf_ = src.activeSelf_;
            if (i > 0) {
                // The parent's copy exists already, because the list has parents before children.
                GameObject& p = *copies[indexOf.at(&src.transform().parent()->gameObject())];
                go.transform_->parent_ = p.transform_;
                p.transform_->children_.push_back(go.transform_);
                go.activeInHierarchy_ = p.activeInHierarchy_ && go.activeSelf_;
            }
            copies[i] = &go;
        }
        // Components after every object exists, so references to any of them resolve.
        for (size_t i = 0; i < tree.size(); ++i) {
            for (size_t k = 1; k < tree[i]->components_.size(); ++k) {
                const Component& src = *tree[i]->components_[k];
                if (src.destroyed_) continue;
                std::unique_ptr<Component> c = src.clone_(src);
                copies[i]->Attach(std::move(c));
            }
        }
    }
    GameObject& root = *copies[0];
    root.SetName(original.name() + " (Clone)");
    if (parent) {
        root.transform_->parent_ = parent;
        parent->children_.push_back(root.transform_);
    }
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
    // Set once the root hangs under its new parent. The loop below then works out the flags of the
    // others again, parents first, since those set during copying didn't know of that parent.
    root.activeInHierarchy_ = parentActive && root.activeSelf_;
    for (size_t i = 1; i < copies.size(); ++i) {
        GameObject& g = *copies[i];
        g.activeInHierarchy_ =
            g.transform_->parent_->gameObject().activeInHierarchy_ && g.activeSelf_;
    }
    EndConstruction();
    return root;
}

GameObject& World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    // The pose is set before Awake runs, as engines do with a position argument.
    BeginConstruction(parent ? parent->gameObject().scene() : &activeScene());
    // This call opens and closes a scope inside the one above, so its EndConstruction delivers
    // nothing and Awake waits until the pose is set.
    GameObject& copy = Instantiate(original, parent);
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    EndConstruction();
    return copy;
}

// Counts only live components, because Instantiate leaves destroyed ones out. For [Transform,
// destroyed A, B] and original B the index is 1, which is B in the copy's [Transform, B].
Component* World::MatchingComponent(const Component& original, GameObject& copy) {
    const auto& list = original.gameObject().components_;
    size_t index = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &original) break;
        if (!list[i]->destroyed_) index++;
    }
    return copy.components_.at(index).get();
}

// ---- Platform ---------------------------------------------------------------------------

void World::SendApplicationPause(bool paused) {
    // Only the object's active state is tested, so disabled components and those not yet started
    // are told as well.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->gameObject().activeInHierarchy())
            c->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
    // Set first, so the hooks below already see isQuitting() as true.
    quitting_ = true;
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->gameObject().activeInHierarchy())
            c->OnApplicationQuit();
}

// ---- Systems ----------------------------------------------------------------------------

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
    WorldSystem* raw = system.get();
    systems_[type] = std::move(system);
    systemOrder_.push_back(raw);
    // A stable sort keeps systems of equal order in the order they were added: a new one of order
    // 0 among -100, 0 and 100 goes after the existing 0 and before 100.
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](WorldSystem* a, WorldSystem* b) { return a->Order() < b->Order(); });
}

}  // namespace engine
