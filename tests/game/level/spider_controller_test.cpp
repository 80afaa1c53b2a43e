// The surface-walking spider on a floor with a block: still without input, quick with
// Shift, up the block's side and along its top; and its probes on their own.
#include "game/level/spider_controller.h"

#include "engine/physics/collider.h"
#include "support/game_fixture.h"

using namespace engine;
using game::SpiderController;

namespace {

class SpiderTest : public testing_support::GameFixture {
  protected:
    SpiderTest() {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        GameObject& go = GameObject::Create("Spider");
        go.transform().localPosition = {0, 0, -2};
        spider = &go.AddComponent<SpiderController>();
        world().Step(0.02f, 0.02f);  // Start
    }
    void Box(const char* name, Vector3 at, Vector3 size) {
        GameObject& go = GameObject::Create(name);
        go.transform().localPosition = at;
        go.transform().localScale = size;
        go.AddComponent<BoxCollider>();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world().Step(0.02f, 0.02f);
    }
    void Settle() { Steps(10); }
    Transform& t() { return spider->transform(); }

    SpiderController* spider = nullptr;
};

TEST_F(SpiderTest, WithoutInputItNeitherMovesNorTurnsWhileItsVelocityDecays) {
    Steps(10);
    EXPECT_EQ(t().position(), Vector3(0, 0, -2));  // it starts still where it stands
    EXPECT_EQ(spider->velocity, Vector3(0));
    world().input().SetAxis("Horizontal", 1);
    Steps(20);
    world().input().SetAxis("Horizontal", 0);
    const Vector3 p = t().position();
    const Quaternion r = t().rotation();
    Steps(1);
    const float early = glm::length(spider->velocity);
    EXPECT_GT(early, 0.001f);
    Steps(200);
    EXPECT_EQ(t().position(), p);
    EXPECT_EQ(t().rotation(), r);
    const float late = glm::length(spider->velocity);
    EXPECT_LT(late, early);
    // Below 0.00025 it holds on to the last velocity instead of reaching zero.
    EXPECT_GT(late, 0);
    EXPECT_EQ(spider->velocity, spider->lastVelocity);
}

TEST_F(SpiderTest, ShiftQuadruplesTheSpeed) {
    Settle();
    auto distance = [&](bool shift) {
        const Vector3 from = t().position();
        if (shift) world().input().KeyDown("LeftShift");
        world().input().SetAxis("Vertical", 1);
        Steps(25);
        world().input().SetAxis("Vertical", 0);
        world().input().KeyUp("LeftShift");
        Steps(50);
        const float d = glm::distance(t().position(), from);
        t().SetPosition({0, 0, -2});
        return d;
    };
    const float slow = distance(false), fast = distance(true);
    // Each step keeps a sixth of the input's move (the pull to the surface blends
    // from where the step began): 3 × 0.5 units/s × 0.5 s / 6.
    EXPECT_NEAR(slow, 0.125f, 0.01f);
    EXPECT_NEAR(fast / slow, 4, 0.4f);
}

TEST_F(SpiderTest, ItClimbsABlocksSideAndWalksOnItsTop) {
    Box("Block", {0, 0.3f, 1.5f}, {3, 0.6f, 1});  // near face at z = 1, top at y = 0.6
    Settle();
    world().input().SetAxis("Vertical", 1);
    bool onSide = false;
    float highest = 0;
    for (int i = 0; i < 2000 && t().position().z < 1.5f; ++i) {
        Steps(1);
        const Vector3 p = t().position();
        // Half way up the face, its up points out of it (-z).
        if (p.y > 0.2f && p.y < 0.4f && p.z < 1.05f && t().up().z < -0.9f) onSide = true;
        highest = std::max(highest, p.y);
    }
    EXPECT_TRUE(onSide);
    EXPECT_GE(t().position().z, 1.5f);  // the middle of the top
    EXPECT_NEAR(t().position().y, 0.6f, 0.02f);
    EXPECT_GT(t().up().y, 0.98f);  // upright again
    EXPECT_LT(highest, 0.62f);     // it hugs the surface, never leaves it
}

TEST_F(SpiderTest, TheWalkAreaKeepsItOnTheFloor) {
    spider->walkArea = SpiderController::Area{{-1, -3}, {1, 3}};
    Settle();
    world().input().SetAxis("Horizontal", 1);
    Steps(300);
    EXPECT_LE(t().position().x, 1.0f);
    EXPECT_GE(t().position().x, -1.0f);
    EXPECT_GE(t().position().z, -3.0f);
    EXPECT_LE(t().position().z, 3.0f);
    // Wherever it finds itself, it never goes under the floor's top.
    spider->walkArea->floor = 0;
    t().SetPosition({0, -0.5f, 0});
    world().input().SetAxis("Horizontal", 0);
    world().input().SetAxis("Vertical", 1);
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        ASSERT_GE(t().position().y, 0) << "step " << i;
    }
}

TEST_F(SpiderTest, ProbesAverageTheirHitsWithTheStartingValues) {
    // Flat floor: every probe hits y = 0 with normal +y.
    auto r = SpiderController::GetClosestPoint({0, 0.1f, 0}, kForward, kUp, 0.5f, 0.2f, 25, 2, 8);
    EXPECT_NEAR(r[1].y, 1, 1e-4f);
    EXPECT_NEAR(r[0].y, 0.1f / 17, 1e-3f);  // 16 hits at 0 and the start at 0.1
    // Nothing in reach: the starting values come back.
    auto none = SpiderController::GetClosestPoint({0, 50, 0}, kForward, kUp, 0.5f, 0.2f, 25, 2, 8);
    EXPECT_EQ(none[0], Vector3(0, 50, 0));
    EXPECT_EQ(none[1], kUp);
    // The icosahedron probe looks all round: from above the floor its lower half hits.
    auto ico = spider->GetClosestPointIco({0, 0.1f, 0}, kUp, 0.5f);
    EXPECT_EQ(spider->raysNb, 12);
    EXPECT_LT(ico[0].y, 0.1f);
    EXPECT_EQ(SpiderController::GetIcoSphereCoords(0).size(), 12u);
    EXPECT_EQ(SpiderController::GetIcoSphereCoords(0)[3], Vector3(0, -1.618034f, 1));
    EXPECT_EQ(SpiderController::GetIcoSphereCoords(1).size(), 42u);
}

}  // namespace
