// The two object pools: CoolPool's named lists of copies kept across scene loads, and
// SimplePool's per-template stacks with the PoolMember marker.
#include "game/core/cool_pool.h"
#include "game/core/simple_pool.h"
#include "support/game_fixture.h"

using namespace engine;
using game::CoolPool;
using game::SimplePool;

namespace {

class PoolsTest : public testing_support::GameFixture {
  protected:
    // The scene's own function creates the template, so it belongs to PoolScene and goes when that
    // scene is replaced. FlushSceneChanges() carries the load out now; Find() needs the object to
    // exist.
    PoolsTest() {
        world().RegisterScene("PoolScene", [](Scene&) { GameObject::Create("Bullet"); });
        world().LoadScene("PoolScene");
        world().FlushSceneChanges();
        bullet = world().Find("Bullet");
    }
    CoolPool& pool() { return *CoolPool::Instance(); }
    // Counts active and inactive copies alike, as all are children of the pool's object.
    int Copies() { return pool().transform().childCount(); }

    GameObject* bullet = nullptr;
};

TEST_F(PoolsTest, CoolPoolInitMakesInactiveCopiesOnceAndSwitchesThemOffAgain) {
    pool().Init("b", *bullet, 5);
    EXPECT_EQ(Copies(), 5);
    for (auto& e : pool().pooledDict["b"]) EXPECT_FALSE(e->activeSelf());
    // Two copies are switched on to give the second Init() something to switch off. The size is
    // the same, so no copies are added.
    pool().Spawn("b");
    pool().Spawn("b");
    pool().Init("b", *bullet, 5);
    EXPECT_EQ(Copies(), 5);
    for (auto& e : pool().pooledDict["b"]) EXPECT_FALSE(e->activeSelf());
    // A larger size tops the list up; destroyed entries are dropped first.
    world().DestroyImmediate(pool().pooledDict["b"][0].Get());
    // One of the five is gone, which leaves 4, so three new copies bring the list to 7.
    pool().Init("b", *bullet, 7);
    EXPECT_EQ(pool().pooledDict["b"].size(), 7u);
    EXPECT_EQ(Copies(), 7);
}

TEST_F(PoolsTest, CoolPoolSpawnHandsOutInOrderAndGrowsFromTheFirstEntry) {
    pool().Init("b", *bullet, 5);
    std::vector<GameObject*> out;
    for (int i = 0; i < 5; ++i) out.push_back(pool().Spawn("b"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(out[i], pool().pooledDict["b"][i].Get());
        EXPECT_TRUE(out[i]->activeSelf());
    }
    out[0]->transform().localScale = Vector3(3);  // the first entry's state at that moment
    // All five are in use, so Spawn() copies entry 0 as it is now, scale 3 included, and adds the
    // copy to the list. Changes made to the first entry therefore show up in later copies.
    GameObject* sixth = pool().Spawn("b");
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(pool().pooledDict["b"].size(), 6u);
    EXPECT_TRUE(sixth->activeSelf());
    EXPECT_EQ(sixth->transform().localScale, Vector3(3));
    EXPECT_EQ(sixth->transform().parent(), &pool().transform());

    EXPECT_EQ(pool().Spawn("unknown"), nullptr);
    // Asked for a kind the object is not, the copy is still switched on.
    pool().Despawn("b", out[2]);
    // out[2] is the one inactive copy, so it is picked. The null result still uses it up until it
    // is despawned again.
    EXPECT_EQ(pool().Spawn<Transform>("b"), nullptr);
    EXPECT_TRUE(out[2]->activeSelf());
}

TEST_F(PoolsTest, CoolPoolDespawnNowOrAfterGameTime) {
    pool().Init("b", *bullet, 3);
    GameObject* a = pool().Spawn("b");
    GameObject* b = pool().Spawn("b");
    GameObject* c = pool().Spawn("b");
    // A delay of zero or less switches the object off within the call. A positive one waits: after
    // 0.45 s the 0.5 s are not over, after 0.55 s they are.
    pool().Despawn("b", a, 0.5f);
    pool().Despawn("b", b, 0);
    pool().Despawn("b", c, -1);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    StepSeconds(0.45);
    EXPECT_TRUE(a->activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(a->activeSelf());
    // Game time: a paused game keeps the object on.
    GameObject* d = pool().Spawn("b");
    // With a time scale of 0 frames still run but game time stands still, so 60 of them use up
    // none of the 0.1 s. Once the scale is back, 0.15 s is enough.
    world().time().timeScale = 0;
    pool().Despawn("b", d, 0.1f);
    Step(60);
    EXPECT_TRUE(d->activeSelf());
    world().time().timeScale = 1;
    StepSeconds(0.15);
    EXPECT_FALSE(d->activeSelf());
}

TEST_F(PoolsTest, CoolPoolDespawnIgnoresUnknownTagsMissingAndDestroyedObjects) {
    pool().Init("b", *bullet, 2);
    GameObject* a = pool().Spawn("b");
    // The tag has to be known before the object is touched, so this one stays on.
    pool().Despawn("other", a, 0);
    EXPECT_TRUE(a->activeSelf());
    pool().Despawn("b", nullptr, 0);
    // Any object may be switched off through a known tag.
    pool().Despawn("b", bullet, 0);
    EXPECT_FALSE(bullet->activeSelf());
    pool().Despawn("b", a, 0.2f);
    world().Destroy(a);
    Step();
    StepSeconds(0.5);  // the wait ends on a destroyed object: nothing happens
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Size 0 registers the tag with an empty list. Growing copies the first entry, and here there is
// none.
TEST_F(PoolsTest, CoolPoolWithAnEmptyListSaysSoAndHandsOutNothing) {
    pool().Init("none", *bullet, 0);
    EXPECT_EQ(pool().Spawn("none"), nullptr);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "pool 'none' has no object to copy"));
}

TEST_F(PoolsTest, CoolPoolCopiesOutliveTheSceneTheyCameFrom) {
    pool().Init("b", *bullet, 2);
    // From here on `bullet` points to a template that is gone. The pool does not need it, since it
    // grows from its own copies.
    world().LoadScene("PoolScene");  // a new scene, the template goes
    world().FlushSceneChanges();
    EXPECT_EQ(Copies(), 2);
    EXPECT_NE(pool().Spawn("b"), nullptr);
}

TEST_F(PoolsTest, SimplePoolNamesCopiesAndMarksTheirPool) {
    GameObject* first = SimplePool::Spawn(bullet, {1, 2, 3});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Bullet (1)");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), Vector3(1, 2, 3));
    // PoolOf() finds the pool by its template. The marker on the copy leads to the same pool,
    // which is why Despawn() can be called with the copy alone.
    const SimplePool::Pool* p = SimplePool::PoolOf(*bullet);
    ASSERT_NE(p, nullptr);
    // At least, not exactly: reserving room in a vector may allocate more than was asked for.
    EXPECT_GE(p->inactive.capacity(), static_cast<size_t>(SimplePool::DEFAULT_POOL_SIZE));
    auto* member = first->GetComponent<SimplePool::PoolMember>();
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->myPool.get(), p);
    EXPECT_EQ(SimplePool::Spawn(bullet, {})->name(), "Bullet (2)");
}

TEST_F(PoolsTest, SimplePoolGivesBackAndReusesLastInFirstOut) {
    GameObject* a = SimplePool::Spawn(bullet, {});
    GameObject* b = SimplePool::Spawn(bullet, {});
    SimplePool::Despawn(*a);
    SimplePool::Despawn(*b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    const Quaternion turn = glm::angleAxis(glm::radians(90.0f), kUp);
    // a was given back first and b second, so b is on top of the stack. Position and rotation are
    // set anew on reuse.
    GameObject* again = SimplePool::Spawn(bullet, {5, 0, 5}, turn);
    EXPECT_EQ(again, b);  // the last one given back
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform().position(), Vector3(5, 0, 5));
    EXPECT_NEAR(std::abs(glm::dot(b->transform().rotation(), turn)), 1, 1e-6f);
    EXPECT_EQ(SimplePool::Spawn(bullet, {}), a);
    // The stack is empty again, so a new copy is made. Its number counts copies made, not spawns:
    // this is the fifth spawn but the third copy.
    EXPECT_EQ(SimplePool::Spawn(bullet, {})->name(), "Bullet (3)");
}

TEST_F(PoolsTest, SimplePoolPreloadMakesCopiesInAdvance) {
    // The copies are stacked in the order they are made, with (4) on top, so they come out as 4,
    // 3, 2, 1. The fifth request finds the stack empty and makes (5).
    SimplePool::Preload(*bullet, 4);
    ASSERT_EQ(SimplePool::PoolOf(*bullet)->inactive.size(), 4u);
    EXPECT_EQ(SimplePool::PoolOf(*bullet)->inactive.back()->name(), "Bullet (4)");
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) names.push_back(SimplePool::Spawn(bullet, {})->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Bullet (4)", "Bullet (3)", "Bullet (2)",
                                               "Bullet (1)", "Bullet (5)"}));
}

TEST_F(PoolsTest, SimplePoolPassesOverCopiesThatWereDestroyed) {
    GameObject* a = SimplePool::Spawn(bullet, {});
    GameObject* b = SimplePool::Spawn(bullet, {});
    SimplePool::Despawn(*a);
    SimplePool::Despawn(*b);
    world().DestroyImmediate(b);
    // The destroyed b lies on top; it is dropped and the search goes on to a. The numbering still
    // counts b, so the next new copy is (3).
    EXPECT_EQ(SimplePool::Spawn(bullet, {}), a);
    EXPECT_EQ(SimplePool::Spawn(bullet, {})->name(), "Bullet (3)");
}

TEST_F(PoolsTest, SimplePoolDestroysWhatIsNotFromAPoolAndRefusesNoTemplate) {
    GameObject& stray = GameObject::Create("Stray");
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle. The
    // destruction is complete after the Step() below.
    const Ref<GameObject> ref(&stray);
    SimplePool::Despawn(stray);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "Object 'Stray' wasn't spawned from a pool. Destroying it instead."));
    Step();
    EXPECT_FALSE(ref);
    // Without a template there is no pool to look up, so the call logs an error and returns null.
    EXPECT_EQ(SimplePool::Spawn(nullptr, {}), nullptr);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "no template"));
}

}  // namespace
