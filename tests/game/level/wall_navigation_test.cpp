// Drawn walls and the level's navigation surface: each stroke point is taken in
// incrementally, the result equals a fresh full bake of the same geometry, and ants
// really walk around a wall.
#include <gtest/gtest.h>

#include "engine/nav/nav_arena.h"
#include "engine/nav/nav_surface.h"
#include "engine/spline/spline.h"
#include "support/level_fixture.h"

using namespace game;
using testing_support::LevelFixture;

namespace {

class WallNavigationTest : public LevelFixture {
  protected:
    // Draws a stroke the way a finger does: the line starts a hair beside the press,
    // the press point is the first point, then one point per step of the finger.
    void Draw(Gameplay& gp, const std::vector<engine::Vector3>& points) {
        FreeDraw& draw = *gp.GetFreeDraw();
        draw.StartLine(points.front() + engine::Vector3(0.1f, 0, 0));
        for (const engine::Vector3& p : points) draw.AddPoint(p);
        draw.line.Reset();
    }
};

TEST_F(WallNavigationTest, IncrementalSurfaceMatchesAFullBakeAfterRandomStrokes) {
    Gameplay& gp = Load(testing_support::OneHoleLevel());
    engine::NavSurface& surface = *gp.surface();
    const int bakesBefore = surface.fullBakes();
    for (uint32_t seed : {3u, 11u, 29u}) Draw(gp, engine::nav_test::Stroke(seed, 18));
    EXPECT_EQ(surface.fullBakes(), bakesBefore);  // every point went in incrementally
    EXPECT_GT(surface.incrementalUpdates(), 40);

    engine::NavMesh fresh(surface.settings);
    for (const engine::NavWallBox& b : surface.GatherBoxes()) ASSERT_TRUE(fresh.AddWallBox(b).ok());
    ASSERT_TRUE(fresh.Bake(surface.GatherGeometry()).ok());
    const engine::NavMesh& live = *surface.mesh();
    EXPECT_NEAR(live.WalkableArea(), fresh.WalkableArea(), 0.1f * 0.1f * 4);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-4.5f, 4.5f);
    int agreed = 0;
    for (int i = 0; i < 60; ++i) {
        const engine::Vector3 a{u(rng), 0, u(rng)}, b{u(rng), 0, u(rng)};
        agreed += live.IsReachable(a, b) == fresh.IsReachable(a, b);
    }
    EXPECT_EQ(agreed, 60);
}

TEST_F(WallNavigationTest, AntsTurnAlongADrawnWall) {
    // A wall right across the ants' way to their first target: they must go round it.
    content::LevelDesign design = testing_support::OneHoleLevel();
    design.holes[0] = {{0, -3}, 0, 1.0f};
    design.foodPosition = {4, 4};
    Gameplay& gp = Load(design);
    std::vector<engine::Vector3> wall;
    for (float x = -2.5f; x <= 2.5f; x += 0.5f) wall.push_back({x, 0, -1.5f});
    Draw(gp, wall);
    gp.UpdateNavMesh();
    StepSeconds(2.5);
    for (Ant* ant : Ants(false)) {
        const engine::Vector3 p = ant->transform().position();
        // No ant stands inside the wall's band.
        EXPECT_FALSE(std::abs(p.z + 1.5f) < 0.12f && std::abs(p.x) < 2.3f) << p.x << ", " << p.z;
    }
    // The surface says so too: straight through the wall is no longer a straight path.
    auto path = gp.surface()->mesh()->FindPath({0, 0, -2.5f}, {0, 0, -0.5f});
    ASSERT_TRUE(path.ok());
    EXPECT_GT(path->Length(), 4.0f);
}

}  // namespace
