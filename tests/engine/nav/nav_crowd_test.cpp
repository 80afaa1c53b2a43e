#include "engine/nav/nav_crowd.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/nav/nav_arena.h"

namespace engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Distance on the ground plane: the surface lies up to one cell height above the floor.
float Flat(const Vector3& a, const Vector3& b) {
    return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
}

NavGeometry PlainFloor(float half = 5.0f) {
    NavGeometry g;
    g.AddBox({0, -0.5f, 0}, {half, 0.5f, half});
    return g;
}

// A plain 10 x 10 floor with a crowd on it, stepped at 60 frames a second.
class NavCrowdTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(mesh.Bake(PlainFloor()).ok()); }

    NavAgentId Add(const Vector3& at, const NavAgentParams& params = {}) {
        Result<NavAgentId> id = crowd.AddAgent(at, params);
        EXPECT_TRUE(id.ok()) << id.status().message();
        return id.value_or(NavAgentId());
    }

    // Steps up to `seconds`, calling `watch` after every frame; stops early once `done`.
    void Run(float seconds, const std::function<void()>& watch = {},
             const std::function<bool()>& done = {}) {
        for (float t = 0; t < seconds; t += FRAME) {
            crowd.Update(FRAME);
            if (watch) watch();
            if (done && done()) return;
        }
    }

    void AddWall(const Vector3& a, const Vector3& b) {
        ASSERT_TRUE(mesh.AddWallBox(NavWallBox::FromSegment(a, b, 0.2f, 0.5f)).ok());
        ASSERT_TRUE(mesh.Update().ok());
    }

    NavMesh mesh;
    NavCrowd crowd{mesh};
};

// The straight way from z < 0 to z > 0 is closed by a wall along z = 0 except for a gap
// at x > 3: every agent must go round through the gap and arrive.
TEST_F(NavCrowdTest, AgentsReachADestinationAroundAWall) {
    AddWall({-5.5f, 0, 0}, {3, 0, 0});
    std::vector<NavAgentId> ids;
    std::vector<Vector3> goals;
    for (int i = 0; i < 8; ++i) {
        ids.push_back(Add({-3.5f + i * 0.8f, 0, -3}));
        goals.emplace_back(-3.5f + i * 0.8f, 0, 3);
        ASSERT_TRUE(crowd.SetDestination(ids.back(), goals.back()).ok());
    }

    auto crossedTheWall = [&] {
        for (NavAgentId id : ids) {
            const Vector3 p = crowd.Position(id);
            EXPECT_FALSE(std::abs(p.z) < 0.15f && p.x < 3.0f)
                << "walked through the wall at x " << p.x;
        }
    };
    auto allArrived = [&] {
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (Flat(crowd.Position(ids[i]), goals[i]) > 0.1f) return false;
        return true;
    };
    Run(12.0f, crossedTheWall, allArrived);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const NavAgentId id = ids[i];
        EXPECT_LT(Flat(crowd.Position(id), goals[i]), 0.1f);
        EXPECT_FALSE(crowd.IsPathPartial(id));
        EXPECT_FALSE(crowd.IsOnOffMeshLink(id));
    }
}

// Agents on their way keep their destination through every kind of surface change and
// still arrive, around what was built in their way.
TEST_F(NavCrowdTest, AgentsKeepTheirDestinationsAcrossSurfaceChanges) {
    struct Case {
        const char* name;
        std::function<void(NavMesh&)> change;
    };
    auto wallAcross = [](NavMesh& m) {
        ASSERT_TRUE(
            m.AddWallBox(NavWallBox::FromSegment({-5.5f, 0, 0.5f}, {3, 0, 0.5f}, 0.2f, 0.5f)).ok());
    };
    const Case cases[] = {
        {"wall drawn, tiles updated",
         [&](NavMesh& m) {
             wallAcross(m);
             ASSERT_TRUE(m.Update().ok());
         }},
        {"wall drawn, full rebuild",
         [&](NavMesh& m) {
             wallAcross(m);
             ASSERT_TRUE(m.FullRebuild().ok());
         }},
        {"wall drawn, re-bake on a bigger floor",
         [&](NavMesh& m) {
             wallAcross(m);
             ASSERT_TRUE(m.Bake(PlainFloor(6.0f)).ok());
         }},
        {"a wide block dropped on the agents",
         [&](NavMesh& m) {
             // Wider than DetourCrowd's own search for a way back onto the surface.
             ASSERT_TRUE(m.AddWallBox({{-1, 0.25f, -2.25f}, {1.6f, 0.25f, 0.8f}, 0}).ok());
             wallAcross(m);
             ASSERT_TRUE(m.Update().ok());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMesh m;
        ASSERT_TRUE(m.Bake(PlainFloor()).ok());
        NavCrowd cr(m);
        std::vector<NavAgentId> ids;
        std::vector<Vector3> goals;
        for (int i = 0; i < 3; ++i) {
            Result<NavAgentId> id = cr.AddAgent({-2.0f + i * 1.0f, 0, -3});
            ASSERT_TRUE(id.ok());
            ids.push_back(*id);
            goals.emplace_back(-2.0f + i * 1.0f, 0, 3);
            ASSERT_TRUE(cr.SetDestination(*id, goals.back()).ok());
        }
        for (int f = 0; f < 15; ++f) cr.Update(FRAME);  // under way, below the new wall
        for (NavAgentId id : ids) ASSERT_LT(cr.Position(id).z, -2.0f);
        c.change(m);

        bool throughWall = false;
        for (int f = 0; f < 12 * 60; ++f) {
            cr.Update(FRAME);
            for (NavAgentId id : ids) {
                const Vector3 p = cr.Position(id);
                throughWall |= std::abs(p.z - 0.5f) < 0.15f && p.x < 3.0f;
            }
        }
        EXPECT_FALSE(throughWall);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            ASSERT_TRUE(cr.Destination(ids[i]).has_value());
            EXPECT_LT(Flat(*cr.Destination(ids[i]), goals[i]), 0.01f);
            EXPECT_LT(Flat(cr.Position(ids[i]), goals[i]), 0.1f);
            EXPECT_TRUE(cr.IsOnNavMesh(ids[i]));
        }
    }
}

// A wall drawn far ahead on a long path must reach the agent's path at once, so that an
// ant bends while the wall still grows. DetourCrowd on its own checks only the next ten
// polygons and the target's: here a field of posts makes the path long (about thirty
// polygons) and the wall's tiles lie past the first ten and short of the goal's tile.
TEST(NavCrowdPaths, AWallFarAheadReshapesThePathAtOnce) {
    NavGeometry g = nav_test::Floor({10, 10, {0, 0}, {0.01f, 0.01f}});
    for (int i = -4; i <= 4; ++i)
        for (int k = -4; k <= 1; ++k) g.AddBox({i + 0.5f, 0.25f, k + 0.5f}, {0.1f, 0.25f, 0.1f});
    NavMesh mesh;
    ASSERT_TRUE(mesh.Bake(g).ok());
    NavCrowd crowd(mesh);
    const NavAgentId id = *crowd.AddAgent({-4.5f, 0, -4.5f});
    const Vector3 goal(4.5f, 0, 4.8f);
    ASSERT_TRUE(crowd.SetDestination(id, goal).ok());
    for (int f = 0; f < 5; ++f) crowd.Update(FRAME);
    ASSERT_TRUE(crowd.HasPath(id));
    ASSERT_LT(crowd.RemainingDistance(id), 14.0f);

    ASSERT_TRUE(
        mesh.AddWallBox(NavWallBox::FromSegment({-3, 0, 2.3f}, {5.5f, 0, 2.3f}, 0.2f, 0.5f)).ok());
    ASSERT_TRUE(mesh.Update().ok());
    EXPECT_EQ(crowd.RemainingDistance(id), NavCrowd::UNKNOWN_DISTANCE) << "stale until stepped";
    for (int f = 0; f < 5; ++f) crowd.Update(FRAME);
    const float shortest = mesh.FindPath(crowd.Position(id), goal)->Length();
    ASSERT_GT(shortest, 15.0f) << "the new way runs round the wall's end";
    // The crowd's two-stage search may take a slightly longer way than the shortest.
    EXPECT_GT(crowd.RemainingDistance(id), shortest - 0.3f);
    EXPECT_LT(crowd.RemainingDistance(id), shortest + 1.5f);
}

TEST_F(NavCrowdTest, RemainingDistanceFollowsThePath) {
    AddWall({-5.5f, 0, 0}, {3, 0, 0});
    const NavAgentId id = Add({0, 0, -2});
    EXPECT_EQ(crowd.RemainingDistance(id), 0.0f) << "no destination, nothing remains";
    ASSERT_TRUE(crowd.SetDestination(id, {0, 0, 2}).ok());
    EXPECT_EQ(crowd.RemainingDistance(id), NavCrowd::UNKNOWN_DISTANCE) << "search not run yet";
    EXPECT_TRUE(crowd.PathPending(id));

    Run(0.5f, {}, [&] { return crowd.HasPath(id); });
    ASSERT_TRUE(crowd.HasPath(id));
    const float expected = mesh.FindPath(crowd.Position(id), {0, 0, 2})->Length();
    EXPECT_NEAR(crowd.RemainingDistance(id), expected, 0.2f);
    EXPECT_GT(crowd.RemainingDistance(id), 7.0f) << "measured along the path round the wall";

    const float before = crowd.RemainingDistance(id);
    Run(1.0f);
    EXPECT_LT(crowd.RemainingDistance(id), before - 2.0f);
    Run(8.0f);
    EXPECT_LT(crowd.RemainingDistance(id), 0.1f);

    crowd.ResetPath(id);
    EXPECT_EQ(crowd.RemainingDistance(id), 0.0f);
    EXPECT_FALSE(crowd.HasPath(id));
}

TEST_F(NavCrowdTest, StoppingDistanceHoldsTheAgentShort) {
    struct Case {
        float stoppingDistance;
        float minLeft, maxLeft;
    };
    for (const Case c :
         {Case{0.0f, 0.0f, 0.1f}, Case{1.0f, 0.6f, 1.05f}, Case{2.5f, 2.0f, 2.55f}}) {
        SCOPED_TRACE(c.stoppingDistance);
        NavAgentParams params;
        params.stoppingDistance = c.stoppingDistance;
        const NavAgentId id = Add({-4, 0, 0}, params);
        const Vector3 goal(3, 0, 0);
        ASSERT_TRUE(crowd.SetDestination(id, goal).ok());
        Run(5.0f);
        const float left = Flat(crowd.Position(id), goal);
        EXPECT_GE(left, c.minLeft);
        EXPECT_LE(left, c.maxLeft);
        EXPECT_LT(glm::length(crowd.Velocity(id)), 0.05f);
        EXPECT_LE(crowd.RemainingDistance(id), c.stoppingDistance + 0.1f);
        EXPECT_TRUE(crowd.HasPath(id)) << "the destination is kept while held";
        crowd.RemoveAgent(id);
    }
}

TEST_F(NavCrowdTest, DestinationsOffTheSurfaceAreProjected) {
    const NavAgentId id = Add({0, 0, 0});
    struct Case {
        Vector3 asked, expected;
    };
    // The walkable floor ends 0.25 inside the rim (radius and the rim's cell).
    const Case cases[] = {
        {{0, 0, 7}, {0, 0, 4.75f}},    // ahead of an ant, beyond the rim
        {{-9, 2, 1}, {-4.75f, 0, 1}},  // far out and above
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(crowd.SetDestination(id, c.asked).ok());
        ASSERT_TRUE(crowd.Destination(id).has_value());
        EXPECT_NEAR(crowd.Destination(id)->x, c.expected.x, 0.06f);
        EXPECT_NEAR(crowd.Destination(id)->y, c.expected.y, mesh.settings().cellHeight + 0.01f);
        EXPECT_NEAR(crowd.Destination(id)->z, c.expected.z, 0.06f);
    }
    EXPECT_EQ(crowd.SetDestination(id, {0, 0, 40}).code(), StatusCode::NotFound);
}

TEST_F(NavCrowdTest, IdsAndCapacity) {
    const NavAgentId a = Add({0, 0, 0});
    EXPECT_TRUE(crowd.IsValid(a));
    EXPECT_FALSE(crowd.IsValid(NavAgentId()));
    crowd.RemoveAgent(a);
    EXPECT_FALSE(crowd.IsValid(a));
    crowd.RemoveAgent(a);  // ignored
    const NavAgentId b = Add({1, 0, 0});
    EXPECT_NE(a, b) << "a reused slot gets a new generation";
    EXPECT_FALSE(crowd.IsValid(a));
    EXPECT_EQ(crowd.AgentCount(), 1);

    EXPECT_EQ(crowd.AddAgent({0, 0, 30}).status().code(), StatusCode::NotFound);

    NavCrowdSettings small;
    small.maxAgents = 3;
    NavCrowd three(mesh, small);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(three.AddAgent({i * 1.0f, 0, 0}).ok());
    EXPECT_EQ(three.AddAgent({0, 0, 2}).status().code(), StatusCode::Unavailable);

    NavMesh unbaked;
    NavCrowd early(unbaked);
    EXPECT_EQ(early.AddAgent({0, 0, 0}).status().code(), StatusCode::Unavailable);
    early.Update(FRAME);  // nothing to move, no harm
}

TEST_F(NavCrowdTest, WarpMovesAndKeepsTheDestination) {
    const NavAgentId id = Add({-4, 0, -4});
    ASSERT_TRUE(crowd.SetDestination(id, {4, 0, 4}).ok());
    Run(0.2f);
    ASSERT_TRUE(crowd.Warp(id, {2, 0, 2}).ok());
    EXPECT_LT(Flat(crowd.Position(id), Vector3(2, 0, 2)), 0.01f);
    Run(3.0f);
    EXPECT_LT(Flat(crowd.Position(id), Vector3(4, 0, 4)), 0.1f);
    EXPECT_EQ(crowd.Warp(id, {0, 0, 30}).code(), StatusCode::NotFound);
}

TEST(NavTurnTowards, TurnsAtMostTheAngularSpeed) {
    const Quaternion facingZ(1, 0, 0, 0);
    struct Case {
        Vector3 velocity;
        float degreesPerSecond, dt;
        float expectedYawDegrees;  // of the result's forward, measured from +Z towards +X
    };
    const Case cases[] = {
        {{1, 0, 0}, 90, 0.5f, 45},   // half way to +X
        {{1, 0, 0}, 90, 2.0f, 90},   // all the way, no overshoot
        {{0, 0, 0}, 90, 1.0f, 0},    // no motion, no turn
        {{1, 5, 0}, 360, 1.0f, 90},  // the vertical part is ignored
        {{-1, 0, 0.0f}, 45, 1.0f, -45},
    };
    for (const Case& c : cases) {
        const Quaternion q = NavTurnTowards(facingZ, c.velocity, c.degreesPerSecond, c.dt);
        const Vector3 f = q * kForward;
        EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), c.expectedYawDegrees, 0.5f);
        EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
