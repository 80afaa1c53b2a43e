/*
 * Steps a World frame by frame and checks the order of its notifications, references, copies,
 * routines and scene changes. Probe components append "object.notification" to the list behind
 * gCalls, which the fixture points at its own calls; tests then compare what Take returns.
 * GameObject::Create is given no world, so the tests rely on the fixture's World being the current
 * one. Many effects wait for the end of a frame or for the next one, which is why a Frame call
 * often stands between an action and its check.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Null outside a running test, in which case Probe::Log drops what it is given.
std::vector<std::string>* gCalls = nullptr;

// Records every notification it receives, tagged with its object's name.
class Probe : public Component {
  public:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Log("Quit"); }

    void Log(const std::string& what) {
        if (gCalls) gCalls->push_back(gameObject().name() + "." + what);
    }
};

// Holds one reference of each kind a copy has to deal with: to a child inside the copied tree, to
// an object outside it, and inside a list.
class Holder : public Component {
  public:
    Ref<GameObject> child;
    Ref<Transform> outside;
    std::vector<Ref<Component>> list;
};

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override { gCalls = &calls; }
    // Runs before the members are destroyed, so whatever the world sends while it is torn down is
    // not recorded.
    void TearDown() override { gCalls = nullptr; }
    // One 60 Hz frame; tests that count frames or seconds depend on this length.
    void Frame() { world.Step(1.0f / 60.0f, 1.0f / 60.0f); }
    // Hands over the calls so far and leaves the list empty, so each check sees only what happened
    // since the last Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    World world;
};

TEST_F(WorldTest, LifeCycleRunsInTheDocumentedOrder) {
    GameObject& go = GameObject::Create("A");
    go.AddComponent<Probe>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));

    // Work posted to the main queue runs at the start of the next frame, before Start and
    // before the fixed steps.
    world.mainQueue().Post([this] { calls.push_back("queue"); });
    // Posting runs nothing by itself; the task waits for the frame.
    EXPECT_TRUE(Take().empty());
    Frame();  // 1/60 s: no fixed step yet
    EXPECT_EQ(Take(), (std::vector<std::string>{"queue", "A.Start", "A.Update", "A.LateUpdate"}));
    world.mainQueue().Post([this] { calls.push_back("queue"); });
    Frame();  // 2/60 s crosses 0.02 s once
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"queue", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));

    go.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable"}));
    Frame();
    EXPECT_TRUE(Take().empty());
    // Awake and Start belong to the first activation only, so coming back sends just OnEnable.
    go.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnEnable"}));

    world.SendApplicationPause(true);
    world.SendApplicationQuit();
    // Only marks the object: the list checked next ends with Quit, and OnDisable and OnDestroy
    // arrive during the following frame.
    world.Destroy(&go);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Pause", "A.Quit"}));
    Frame();
    auto last = Take();
    // The object lives through its last frame and may get other calls first, so only the final two
    // are compared.
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(last[last.size() - 2], "A.OnDisable");
    EXPECT_EQ(last.back(), "A.OnDestroy");
}

TEST_F(WorldTest, InactiveParentDefersAwakeUntilActivated) {
    GameObject& parent = GameObject::Create("P");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("C", &parent.transform());
    // The child is active itself, but its parent is not, so adding the component must not wake it
    // yet.
    child.AddComponent<Probe>();
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
}

TEST_F(WorldTest, RefEmptiesAtEndOfFrameDestruction) {
    GameObject& go = GameObject::Create("A");
    Probe& probe = go.AddComponent<Probe>();
    Ref<GameObject> goRef(&go);
    // A reference to a component has to empty together with the object that carries it.
    Ref<Probe> probeRef(&probe);
    world.Destroy(&go);
    EXPECT_TRUE(goRef);  // still there until the end of the frame
    Frame();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.Get(), nullptr);
}

TEST_F(WorldTest, InstantiateRemapsReferencesInsideTheCopy) {
    GameObject& root = GameObject::Create("Ant");
    GameObject& child = GameObject::Create("Holder", &root.transform());
    GameObject& other = GameObject::Create("Elsewhere");
    Holder& h = root.AddComponent<Holder>();
    h.child = Ref<GameObject>(&child);
    h.outside = Ref<Transform>(&other.transform());
    // The component refers to itself, so the copy's list must lead to the copied component and not
    // back to this one.
    h.list.push_back(Ref<Component>(&h));
    child.transform().localPosition = {1, 2, 3};

    GameObject& copy = world.Instantiate(root);
    EXPECT_EQ(copy.name(), "Ant (Clone)");
    Holder* ch = copy.GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    ASSERT_EQ(copy.transform().childCount(), 1);
    GameObject& copiedChild = copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(copiedChild.name(), "Holder");
    EXPECT_EQ(ch->child.Get(), &copiedChild);          // inside: remapped
    EXPECT_EQ(ch->outside.Get(), &other.transform());  // outside: unchanged
    EXPECT_EQ(ch->list.at(0).Get(), ch);
    EXPECT_EQ(copiedChild.transform().localPosition, Vector3(1, 2, 3));
    EXPECT_EQ(h.child.Get(), &child);  // the original is untouched
}

TEST_F(WorldTest, TemplatesAreBuiltOnceAndNeverLive) {
    // The part after the slash names the prototype: "Tests/ProbeTemplate" gives "ProbeTemplate",
    // and its copies "ProbeTemplate (Clone)".
    world.RegisterTemplate("Tests/ProbeTemplate",
                           [](GameObject& root) { root.AddComponent<Probe>(); });
    GameObject* proto = world.LoadTemplate("Tests/ProbeTemplate");
    ASSERT_NE(proto, nullptr);
    // The same pointer comes back, so a second load hands out the kept prototype instead of
    // building another.
    EXPECT_EQ(world.LoadTemplate("Tests/ProbeTemplate"), proto);
    EXPECT_EQ(world.LoadTemplate("Tests/Missing"), nullptr);
    Frame();
    EXPECT_TRUE(Take().empty());  // prototypes get no life cycle
    world.Instantiate(*proto);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ProbeTemplate (Clone).Awake",
                                                "ProbeTemplate (Clone).OnEnable"}));
}

// Writes "step@frame" after each wait, so the log shows in which frame each part of the routine
// ran.
class Waiter : public Component {
  public:
    std::vector<std::string> log;
    Routine Run() {
        log.push_back("start@" + std::to_string(world().time().frameCount));
        co_await wait::NextFrame();
        log.push_back("next@" + std::to_string(world().time().frameCount));
        co_await wait::Seconds(0.1f);
        log.push_back("seconds@" + std::to_string(world().time().frameCount));
        // The child starts in the same frame, but its end resumes this routine one frame later:
        // child-end@7, after-child@8.
        co_await Child();
        log.push_back("after-child@" + std::to_string(world().time().frameCount));
    }
    Routine Child() {
        log.push_back("child@" + std::to_string(world().time().frameCount));
        co_await wait::EndOfFrame();
        log.push_back("child-end@" + std::to_string(world().time().frameCount));
    }
};

TEST_F(WorldTest, RoutinesWaitAsDocumented) {
    GameObject& go = GameObject::Create("R");
    Waiter& w = go.AddComponent<Waiter>();
    w.StartRoutine(w.Run());
    // StartRoutine runs the body at once up to its first wait, hence an entry before any frame.
    EXPECT_EQ(w.log, (std::vector<std::string>{"start@0"}));
    // The last entry is due in frame 8; the four frames after it would reveal a routine that runs
    // on or repeats.
    for (int i = 0; i < 12; ++i) Frame();
    // 0.1 s after frame 1 is frame 7 (7/60 > 1/60 + 0.1).
    EXPECT_EQ(w.log, (std::vector<std::string>{"start@0", "next@1", "seconds@7", "child@7",
                                               "child-end@7", "after-child@8"}));
}

TEST_F(WorldTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    GameObject& go = GameObject::Create("R");
    Waiter& w = go.AddComponent<Waiter>();
    w.StartRoutine(w.Run());
    w.SetEnabled(false);
    Frame();
    EXPECT_EQ(w.log.size(), 2u);  // resumed although disabled
    // Switching the object off ends the routine for good; switching it on again must not revive
    // it. The 20 frames that follow are far more than the 0.1 s it was waiting for.
    go.SetActive(false);
    go.SetActive(true);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(w.log.size(), 2u);
    EXPECT_EQ(world.runningRoutineCount(), 0u);
}

// Counts its live copies: a copy destroyed twice drives the count below zero.
struct Counted {
    static inline int live = 0;
    Counted() { live++; }
    // Declaring this leaves the type without a move constructor, so moves come through here as
    // well and live stays equal to the number of existing objects.
    Counted(const Counted&) { live++; }
    ~Counted() { live--; }
};

// Both routines wait for the same flag. Only the predicate in Owning carries a Counted, so
// Counted::live tells whether that predicate still exists.
class UntilWaiter : public Component {
  public:
    bool go = false;
    bool done = false;
    Routine Owning() {
        // A named local is part of the routine's frame, so the wait and its predicate last until
        // the routine ends or its frame is destroyed.
        wait::Until ready = wait::Until::Owning([owned = Counted(), this] { return go; });
        co_await ready;
        done = true;
    }
    Routine Plain() {
        // The wait is a temporary here, which lives across the suspension until the co_await
        // expression is complete.
        co_await wait::Until([this] { return go; });
        done = true;
    }
};

// What a routine's wait holds is let go exactly once, whether the routine resumes or is
// stopped while it waits (the owner's object destroyed).
TEST_F(WorldTest, AWaitLetsGoOfItsPredicateOnceWhetherResumedOrStopped) {
    for (bool resume : {true, false}) {
        SCOPED_TRACE(resume ? "resumed" : "stopped");
        // Reset for each pass, so that a miscount in the first cannot cancel out or spoil the
        // second.
        Counted::live = 0;
        GameObject& go = GameObject::Create("U");
        UntilWaiter& w = go.AddComponent<UntilWaiter>();
        w.StartRoutine(w.Owning());
        w.StartRoutine(w.Plain());
        Frame();
        // How many copies a wait keeps is left open; only that something is held now and nothing
        // at the end.
        EXPECT_GE(Counted::live, 1) << "held by the waiting routine";
        if (resume) {
            w.go = true;
            Frame();
            EXPECT_TRUE(w.done);
        }
        world.Destroy(&go);
        Frame();
        Frame();  // destroyed at the end of the first, its routines freed in the next
        EXPECT_EQ(world.runningRoutineCount(), 0u);
        EXPECT_EQ(Counted::live, 0);
    }
}

TEST_F(WorldTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    world.RegisterScene("TestA", [](Scene&) { GameObject::Create("InA").AddComponent<Probe>(); });
    world.RegisterScene("TestB", [](Scene&) { GameObject::Create("InB"); });
    std::vector<std::string> loaded;
    world.AddSceneLoadedListener([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    world.LoadScene("TestA");
    // Applies the load at once; further down a Frame does the same job.
    world.FlushSceneChanges();
    GameObject& keeper = GameObject::Create("Keeper");
    // Without this the object would go with the scenes that the single load below replaces.
    world.DontDestroyOnLoad(keeper);
    world.LoadScene("TestB", LoadSceneMode::Additive);
    Frame();
    EXPECT_EQ(world.LoadedSceneNames(), (std::vector<std::string>{"TestA", "TestB"}));
    // Throws away the calls so far, so the InA.OnDestroy looked for later can only come from the
    // load that follows.
    Take();
    // The default mode replaces everything loaded, TestB included: it is built anew, and the
    // listener hears its name a second time.
    world.LoadScene("TestB");
    Frame();
    EXPECT_EQ(world.LoadedSceneNames(), (std::vector<std::string>{"TestB"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"TestA", "TestB", "TestB"}));
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_EQ(world.Find("InA"), nullptr);
    auto c = Take();
    EXPECT_NE(std::find(c.begin(), c.end(), "InA.OnDestroy"), c.end());
    // Returns whether such a scene was there to unload; the scene count is read after the next
    // frame.
    EXPECT_TRUE(world.UnloadSceneAsync("TestB"));
    EXPECT_FALSE(world.UnloadSceneAsync("Nope"));
    Frame();
    EXPECT_EQ(world.sceneCount(), 0);
}

TEST_F(WorldTest, RecipeFieldsAreSetBeforeAwake) {
    struct Configured : Component {
        int value = 0;
        // Starts at -1 so that an Awake that never ran (-1) can be told from one that ran before
        // value was set (0).
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    // The value is assigned after AddComponent returns, so Awake can see 42 only if it is held
    // back until the recipe is done. Outside a recipe, AddComponent on an active object calls it
    // immediately.
    world.RegisterScene("TestConfigured", [](Scene&) {
        GameObject::Create("C").AddComponent<Configured>().value = 42;
    });
    world.LoadScene("TestConfigured");
    world.FlushSceneChanges();
    auto* c = world.FindObjectOfType<Configured>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->seenInAwake, 42);
}

TEST_F(WorldTest, AnAwakeThatInstantiatesInsideARecipeStillGetsOnEnableAfterIt) {
    struct Spawner : Probe {
        void Awake() override {
            Log("Awake");
            // Instantiating here happens while the recipe's other objects still wait for their
            // Awake. If this call ran those itself, "After.Awake" would land between "S.Awake" and
            // "S.Awake done".
            world().Instantiate(gameObject().transform().GetChild(0)->gameObject(), &transform());
            Log("Awake done");
        }
    };
    world.RegisterScene("TestSpawner", [](Scene&) {
        GameObject& s = GameObject::Create("S");
        GameObject::Create("Part", &s.transform());
        s.AddComponent<Spawner>();
        GameObject::Create("After").AddComponent<Probe>();
    });
    world.LoadScene("TestSpawner");
    world.FlushSceneChanges();
    EXPECT_EQ(Take(), (std::vector<std::string>{"S.Awake", "S.Awake done", "S.OnEnable",
                                                "After.Awake", "After.OnEnable"}));
}

TEST_F(WorldTest, TransformHierarchyComposesPoses) {
    GameObject& p = GameObject::Create("P");
    GameObject& c = GameObject::Create("C", &p.transform());
    p.transform().localPosition = {1, 0, 0};
    p.transform().localScale = {2, 2, 2};
    p.transform().SetEulerAngles({0, 90, 0});
    c.transform().localPosition = {0, 0, 1};
    // Scale, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), turns to (2, 0, 0) and
    // moves to (3, 0, 0).
    const Vector3 wp = c.transform().position();
    EXPECT_NEAR(wp.x, 3, 1e-5);  // +Z turned 90 degrees about Y points along +X
    EXPECT_NEAR(wp.z, 0, 1e-5);
    // Leaving the parent keeps the pose in the world, so the parent's scale of 2 has to move into
    // the child's own localScale.
    c.transform().SetParent(nullptr);
    EXPECT_NEAR(c.transform().position().x, 3, 1e-5);
    EXPECT_NEAR(c.transform().localScale.x, 2, 1e-5);
    EXPECT_EQ(p.transform().Find("C"), nullptr);
}

TEST(WorldCurrentTest, WorldsMayGoInAnyOrderAndNoneIsLeftCurrentAfterItGoes) {
    auto older = std::make_unique<World>();
    auto newer = std::make_unique<World>();
    EXPECT_EQ(&World::Current(), newer.get());
    older.reset();  // not the current one: the current stays
    EXPECT_EQ(&World::Current(), newer.get());
    newer.reset();
    EXPECT_EQ(World::TryCurrent(), nullptr);
    // Replacing a world with a new one, the new one made first.
    auto run = std::make_unique<World>();
    // The new world becomes current in its constructor, and only then does the assignment destroy
    // the old one, whose destructor must leave the current world alone.
    run = std::make_unique<World>();
    EXPECT_EQ(&World::Current(), run.get());
    run.reset();
    EXPECT_EQ(World::TryCurrent(), nullptr);
}

}  // namespace
