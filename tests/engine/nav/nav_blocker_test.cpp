// NavBlocker: agents never stand inside a blocker's footprint. They slide along one in
// their way (turning back where a wall ends that way), are swept aside by one moving into
// them, and are put out on another side (never the far one) when a wall pins them
// against it.
#include "engine/nav/nav_blocker.h"

#include <gtest/gtest.h>

#include "engine/nav/nav_surface.h"
#include "engine/physics/collider.h"

using namespace engine;

namespace {

class NavBlockerTest : public ::testing::Test {
  protected:
    NavBlockerTest() {
        GameObject& root = GameObject::Create("Ground");
        surface = &root.AddComponent<NavSurface>();
        GameObject& floor = GameObject::Create("Floor", &root.transform());
        floor.transform().localPosition = {0, -0.5f, 0};
        floor.transform().localScale = {10, 1, 10};
        floor.AddComponent<BoxCollider>();
        ground = &root;
    }
    void Bake() { ASSERT_TRUE(surface->Rebuild().ok()); }
    void Frame() { world.Step(1.0f / 60.0f, 1.0f / 60.0f); }
    NavAgent& Agent(Vector3 at) {
        GameObject& go = GameObject::Create("Agent");
        go.transform().localPosition = at;
        NavAgent& a = go.AddComponent<NavAgent>();
        a.speed = 2.4f;
        a.radius = 0.12f;
        return a;
    }
    NavBlocker& Blocker(Vector3 at, Vector3 size,
                        NavBlocker::Shape shape = NavBlocker::Shape::Box) {
        GameObject& go = GameObject::Create("Blocker");
        go.transform().localPosition = at;
        NavBlocker& b = go.AddComponent<NavBlocker>();
        b.shape = shape;
        b.size = size;
        b.center = {0, size.y / 2, 0};
        return b;
    }
    // Inside the footprint itself (not grown by the agent's radius).
    static bool Inside(const NavBlocker& b, const NavAgent& a) {
        return b.Overlaps(a.transform().position(), -0.02f, a.height, nullptr);
    }
    int Pushes() { return world.GetSystem<NavBlockerSystem>()->pushes(); }

    World world;
    NavSurface* surface = nullptr;
    GameObject* ground = nullptr;
};

TEST_F(NavBlockerTest, FootprintsAreGrownByTheAgentAndExitTheShortestWay) {
    NavBlocker& box = Blocker({0, 0, 0}, {2, 0.6f, 1});
    NavBlocker& turned = Blocker({5, 0, 0}, {2, 0.6f, 1});
    turned.transform().SetEulerAngles({0, 90, 0});  // long along z now
    NavBlocker& post = Blocker({0, 0, 5}, {1, 0.6f, 1}, NavBlocker::Shape::Cylinder);
    struct Case {
        const NavBlocker* b;
        Vector3 at;
        bool inside;
        Vector3 exitDir;
    } cases[] = {
        {&box, {0.9f, 0, 0}, true, kRight},        // nearer the +x end than the faces
        {&box, {0.3f, 0, 0.4f}, true, kForward},   // nearer the +z face
        {&box, {0, 0, -0.55f}, true, -kForward},   // outside the box, within the radius
        {&box, {0, 0, -0.7f}, false, {}},          // clear of box and radius
        {&box, {0, 0.8f, 0}, false, {}},           // above it
        {&box, {0, -0.5f, 0}, false, {}},          // below it (head under the bottom)
        {&turned, {5.4f, 0, 0.1f}, true, kRight},  // its short side is along x
        {&turned, {5, 0, 1.2f}, false, {}},        // its long side is along z
        {&post, {0.3f, 0, 5.3f}, true, glm::normalize(Vector3(1, 0, 1))},
        {&post, {0.5f, 0, 5.5f}, false, {}},  // outside the circle, inside its corner box
    };
    for (const Case& c : cases) {
        Vector3 exit{0};
        EXPECT_EQ(c.b->Overlaps(c.at, 0.12f, 0.2f, &exit), c.inside)
            << c.at.x << ", " << c.at.y << ", " << c.at.z;
        if (!c.inside) continue;
        EXPECT_NEAR(glm::dot(glm::normalize(exit), c.exitDir), 1, 1e-3f);
        EXPECT_FALSE(c.b->Overlaps(c.at + exit, 0.12f, 0.2f, nullptr)) << "the exit leads out";
    }
}

TEST_F(NavBlockerTest, AnAgentInTheWayGoesRoundInsteadOfThrough) {
    Bake();
    NavBlocker& wall = Blocker({0, 0, 0}, {3, 0.6f, 0.4f});
    NavAgent& a = Agent({0.4f, 0, -3});
    Frame();
    a.SetDestination({0.6f, 0, 3});
    bool pushed = false;
    for (int i = 0; i < 600; ++i) {
        Frame();
        ASSERT_FALSE(Inside(wall, a)) << "frame " << i;
        pushed = pushed || Pushes() > 0;
    }
    EXPECT_TRUE(pushed);                       // it did meet the blocker
    EXPECT_GT(a.transform().position().z, 2);  // and found its way past it
}

TEST_F(NavBlockerTest, AnAgentWhoseWayRoundMeetsAWallTurnsBack) {
    // The blocker's nearer end, from where the agent meets it, runs into a solid block.
    GameObject& stone = GameObject::Create("Stone", &ground->transform());
    stone.transform().localPosition = {1.5f, 0.3f, 0};
    stone.transform().localScale = {1, 0.6f, 3};
    stone.AddComponent<BoxCollider>();
    Bake();
    NavBlocker& wall = Blocker({-0.25f, 0, 0}, {2.5f, 0.6f, 0.4f});
    NavAgent& a = Agent({0.6f, 0, -3});
    Frame();
    a.SetDestination({0.6f, 0, 3});
    for (int i = 0; i < 900; ++i) {
        Frame();
        ASSERT_FALSE(Inside(wall, a)) << "frame " << i;
    }
    EXPECT_GT(a.transform().position().z, 2);  // round the open end instead
}

TEST_F(NavBlockerTest, WaysOutNeverLieOnTheFarSide) {
    const NavBlocker& box = Blocker({0, 0, 0}, {2, 0.6f, 1});
    const NavBlocker& post = Blocker({0, 0, 5}, {1, 0.6f, 1}, NavBlocker::Shape::Cylinder);
    struct Case {
        const NavBlocker* blocker;
        Vector3 at;
        Vector3 towards;  // the side the agent stands on
    } cases[] = {
        {&box, {0.2f, 0, -0.4f}, -kForward},
        {&box, {-0.9f, 0, 0.1f}, -kRight},
        {&post, {0.3f, 0, 5}, kRight},
        {&post, {0, 0, 4.7f}, -kForward},
    };
    for (const Case& c : cases) {
        const Vector3 centre = c.blocker->transform().position();
        const auto points = c.blocker->ExitPoints(c.at, 0.12f);
        ASSERT_FALSE(points.empty());
        for (const Vector3& p : points)
            EXPECT_GT(glm::dot(p - centre, c.towards), -1e-3f)
                << "a way out at " << p.x << ", " << p.z << " for an agent at " << c.at.x << ", "
                << c.at.z;
    }
}

TEST_F(NavBlockerTest, AMovingBlockerSweepsAgentsAside) {
    Bake();
    NavAgent& a = Agent({0, 0, 0});
    NavAgent& b = Agent({0.3f, 0, 1});
    Frame();
    NavBlocker& bar = Blocker({-2, 0, 0.5f}, {0.3f, 0.6f, 2});
    for (int i = 0; i < 120; ++i) {
        bar.transform().localPosition.x += 0.04f;  // 2.4 units/s towards +x
        Frame();
        ASSERT_FALSE(Inside(bar, a)) << "frame " << i;
        ASSERT_FALSE(Inside(bar, b)) << "frame " << i;
    }
    // Both ended up ahead of the bar, in the way it moved.
    EXPECT_GT(a.transform().position().x, bar.transform().position().x);
    EXPECT_GT(b.transform().position().x, bar.transform().position().x);
}

TEST_F(NavBlockerTest, AnAgentPinnedAgainstAWallIsPutOutOnAnotherSide) {
    // A solid block on the floor, baked into the surface, and a blocker closing on it.
    GameObject& stone = GameObject::Create("Stone", &ground->transform());
    stone.transform().localPosition = {1, 0.3f, 0};
    stone.transform().localScale = {1, 0.6f, 3};
    stone.AddComponent<BoxCollider>();
    Bake();
    NavAgent& a = Agent({0.2f, 0, 0});
    Frame();
    NavBlocker& press = Blocker({-1.5f, 0, 0}, {1, 0.6f, 1});
    for (int i = 0; i < 120; ++i) {
        if (press.transform().localPosition.x < 0.05f) press.transform().localPosition.x += 0.03f;
        Frame();
        ASSERT_FALSE(Inside(press, a)) << "frame " << i;
    }
    EXPECT_GT(world.GetSystem<NavBlockerSystem>()->squeezes(), 0);
    EXPECT_GT(std::abs(a.transform().position().z), 0.5f);  // out past a side of the press
}

}  // namespace
