/*
 * Tests a baked walking surface: how a bake trims floors and holes, how walls carve it afterwards,
 * and what the point, path and ray queries then report. The tests bake small floors around the
 * origin with their top at y = 0, queue walls with AddWallBox, apply them with Update, and compare
 * paths, areas or statistics. Walls queued on a baked mesh leave its surface alone until Update
 * runs, so that order matters. Tolerances that depend on cell rounding are derived from the mesh's
 * own cellSize, so they scale with the bake settings.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "engine/nav/nav_arena.h"

namespace engine {
namespace {

using nav_test::Arena;
using nav_test::Floor;

// Centre y = -0.5 with half height 0.5 puts the top at y = 0, and half widths of 5 put the rims at
// x and z = ±5. The wall tests place their segments by these numbers.
NavGeometry PlainFloor() {
    NavGeometry g;
    g.AddBox({0, -0.5f, 0}, {5, 0.5f, 5});
    return g;
}

// The bake keeps agents off every rim by the agent radius plus the half cell that the
// rim's own cell loses to the ledge filter.
float RimBorder(const NavBakeSettings& s) {
    return s.agentRadius + 0.5f * s.cellSize;
}

// The expected area is the floor shrunk by the border on both sides minus the hole grown by it.
// With a border of 0.25 the first case gives 9.5 * 9.5 - 2.5 * 2.5 = 84.
TEST(NavMeshBake, FloorWithHoleLosesHoleAndRadiusBorder) {
    struct Case {
        const char* name;
        nav_test::FloorLayout layout;
    };
    const Case cases[] = {
        {"hole in the middle", {10, 10, {0, 0}, {1, 1}}},
        {"hole off centre", {10, 10, {2, -1.5f}, {0.75f, 1.25f}}},
        {"wide arena", {12, 8, {-3, 1}, {1, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMesh mesh;
        ASSERT_TRUE(mesh.Bake(Floor(c.layout)).ok());
        const float b = RimBorder(mesh.settings());
        const float outer = (c.layout.width - 2 * b) * (c.layout.depth - 2 * b);
        const float hole = (2 * c.layout.holeHalf.x + 2 * b) * (2 * c.layout.holeHalf.y + 2 * b);
        // Within one cell along every rim: erosion rounds the hole's corners.
        const float perimeter =
            2 * (c.layout.width + c.layout.depth) + 4 * (c.layout.holeHalf.x + c.layout.holeHalf.y);
        // In the first case the rims add up to 2 * 20 + 4 * 2 = 48, so the area may be off by 24
        // times the cell size.
        EXPECT_NEAR(mesh.WalkableArea(), outer - hole, perimeter * mesh.settings().cellSize * 0.5f);

        // The layout is two-dimensional, so its y becomes world z. The 0.2 search below is shorter
        // than the smallest hole half size, 0.5, and so cannot reach the floor around the hole.
        const Vector3 inHole(c.layout.hole.x, 0, c.layout.hole.y);
        EXPECT_FALSE(mesh.ClosestPoint(inHole, 0.2f).ok()) << "the hole is a real gap";
        // This point lies on the floor's geometry, 0.05 inside its edge. A search of 0.1 reaches
        // 0.15 inward, so finding nothing shows that the border is wider than that.
        const Vector3 rim(c.layout.width * 0.5f - 0.05f, 0, 0);
        EXPECT_FALSE(mesh.ClosestPoint(rim, 0.1f).ok()) << "the rim keeps the radius border";
    }
}

// Start and end are 6 apart with the hole between them. A straight path would have two corners and
// length 6, so a third corner and the extra length show a detour.
TEST(NavMeshBake, PathBendsAroundTheHole) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Bake(Floor()).ok());
    Result<NavPath> path = mesh.FindPath({-3, 0, 0}, {3, 0, 0});
    ASSERT_TRUE(path.ok()) << path.status().message();
    EXPECT_FALSE(path->partial);
    EXPECT_GT(path->corners.size(), 2u);
    EXPECT_GT(path->Length(), 6.2f);
    for (const Vector3& p : path->corners)
        EXPECT_FALSE(std::abs(p.x) < 1.0f && std::abs(p.z) < 1.0f) << "corner in the hole";
}

TEST(NavMeshBake, BadInputIsRefusedAndKeepsTheSurface) {
    NavMesh mesh;
    // Before the first successful bake there is no surface, and updates, rebuilds and queries
    // answer Unavailable. Later misses on a baked mesh answer NotFound, so callers can tell the
    // two apart.
    EXPECT_EQ(mesh.Update().code(), StatusCode::Unavailable);
    EXPECT_EQ(mesh.FullRebuild().code(), StatusCode::Unavailable);
    EXPECT_EQ(mesh.ClosestPoint({0, 0, 0}).status().code(), StatusCode::Unavailable);
    EXPECT_EQ(mesh.Bake(NavGeometry()).code(), StatusCode::Invalid);
    EXPECT_FALSE(mesh.IsBaked());

    ASSERT_TRUE(mesh.Bake(PlainFloor()).ok());
    const float area = mesh.WalkableArea();
    // A refused bake must leave the earlier surface in use, so the area is compared with the one
    // measured before the attempt.
    EXPECT_EQ(mesh.Bake(NavGeometry()).code(), StatusCode::Invalid);
    EXPECT_FLOAT_EQ(mesh.WalkableArea(), area);

    // One fault per box, in order: a zero half extent, a negative half extent, a NaN centre and an
    // infinite yaw.
    const NavWallBox bad[] = {
        {{0, 0.25f, 0}, {0, 0.25f, 0.1f}, 0},
        {{0, 0.25f, 0}, {0.5f, 0.25f, -0.1f}, 0},
        {{NAN, 0.25f, 0}, {0.5f, 0.25f, 0.1f}, 0},
        {{0, 0.25f, 0}, {0.5f, 0.25f, 0.1f}, INFINITY},
    };
    for (const NavWallBox& w : bad) EXPECT_EQ(mesh.AddWallBox(w).code(), StatusCode::Invalid);
    // A refused wall is neither counted nor queued, so a following Update would have nothing to
    // take in.
    EXPECT_EQ(mesh.WallCount(), 0);
    EXPECT_FALSE(mesh.HasPendingWalls());

    // z = 20 is 15 units past the rim, out of reach of the default search. FindPath fails the same
    // way when just its end point is off the surface.
    EXPECT_EQ(mesh.ClosestPoint({0, 0, 20}).status().code(), StatusCode::NotFound);
    EXPECT_EQ(mesh.FindPath({0, 0, 0}, {0, 0, 20}).status().code(), StatusCode::NotFound);
}

TEST(NavMeshWalls, WallTurnsOrBlocksThePath) {
    struct Case {
        const char* name;
        Vector3 a, b;  // the wall, across the straight way from (0, 0, -2) to (0, 0, 2)
        bool reachable;
        float minLength;
    };
    // Rounding a wall end at x = 3 takes at least 2 * sqrt(3² + 2²) = 7.2; the wall's 0.1 end cap
    // and the agent radius push the path further out, hence 7.5. Ends at ±5.5 overshoot the rim at
    // 5 so that no gap stays there. The "no wall" segment has zero length, but its thickness still
    // makes a valid small box, tucked into a corner away from the path.
    const Case cases[] = {
        {"no wall", {4.6f, 0, 4.6f}, {4.6f, 0, 4.6f}, true, 3.9f},
        {"gap at the right", {-5.5f, 0, 0}, {3, 0, 0}, true, 7.5f},
        {"gap at the left", {-3, 0, 0}, {5.5f, 0, 0}, true, 7.5f},
        {"wall to both rims", {-5.5f, 0, 0}, {5.5f, 0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMesh mesh;
        ASSERT_TRUE(mesh.Bake(PlainFloor()).ok());
        ASSERT_TRUE(mesh.AddWallBox(NavWallBox::FromSegment(c.a, c.b, 0.2f, 0.5f)).ok());
        EXPECT_TRUE(mesh.HasPendingWalls());
        ASSERT_TRUE(mesh.Update().ok());
        EXPECT_FALSE(mesh.HasPendingWalls());
        Result<NavPath> path = mesh.FindPath({0, 0, -2}, {0, 0, 2});
        // A blocked goal is not an error: FindPath still succeeds and sets partial, while
        // IsReachable gives the plain yes or no. The two must agree.
        ASSERT_TRUE(path.ok());
        EXPECT_EQ(!path->partial, c.reachable);
        EXPECT_EQ(mesh.IsReachable({0, 0, -2}, {0, 0, 2}), c.reachable);
        if (c.reachable) {
            EXPECT_GT(path->Length(), c.minLength);
        } else {
            EXPECT_LT(path->corners.back().z, -0.2f) << "a partial path stops before the wall";
        }
    }
}

TEST(NavMeshWalls, WallKeepsAgentsOffByTheRadius) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Bake(PlainFloor()).ok());
    ASSERT_TRUE(mesh.AddWallBox(NavWallBox::FromSegment({-2, 0, 0}, {2, 0, 0}, 0.2f, 0.5f)).ok());
    ASSERT_TRUE(mesh.Update().ok());
    const float keepOff = 0.1f + mesh.settings().agentRadius;  // half width + radius
    // The start points lie inside the wall, 0.05 to either side of its middle line, so the nearest
    // surface is the one on their own side.
    for (float side : {-1.0f, 1.0f}) {
        Result<Vector3> p = mesh.ClosestPoint({0, 0, side * 0.05f}, 1.0f);
        ASSERT_TRUE(p.ok());
        EXPECT_NEAR(std::abs(p->z), keepOff, mesh.settings().cellSize);
    }
    // The ray runs toward +Z and stops at the edge of the walkable surface, not at the wall's
    // face. The normal points back toward the start, hence z = -1.
    Result<NavRaycastHit> ray = mesh.Raycast({0, 0, -1}, {0, 0, 1});
    ASSERT_TRUE(ray.ok());
    EXPECT_TRUE(ray->hit);
    EXPECT_NEAR(ray->position.z, -keepOff, mesh.settings().cellSize);
    EXPECT_NEAR(ray->normal.z, -1.0f, 0.01f);
    // At x = 3 the ray passes beyond the wall's end at x = 2, and a ray without a hit reports its
    // target as the position.
    Result<NavRaycastHit> free = mesh.Raycast({3, 0, -1}, {3, 0, 1});
    ASSERT_TRUE(free.ok());
    EXPECT_FALSE(free->hit);
    EXPECT_NEAR(free->position.z, 1.0f, 1e-4f);
}

// Walls taken in point by point must give the surface a full bake of the same walls gives.
TEST(NavMeshWalls, IncrementalWallsMatchAFullBake) {
    struct Case {
        const char* name;
        std::uint32_t seed;
        int strokes;
        int points;
        bool updateEachPoint;  // false: all walls first, one Update (queue overflow path)
        int fullRebuildAfter;  // >= 0: a full rebuild after this many walls, then go on
        int maxWallObstacles;  // a small pool makes Update fold walls in with full bakes
    };
    const Case cases[] = {
        {"one long stroke", 11, 1, 60, true, -1, 4096},
        {"three strokes", 22, 3, 25, true, -1, 4096},
        {"full rebuild midway", 33, 2, 30, true, 20, 4096},
        {"everything in one update", 44, 2, 70, false, -1, 4096},
        {"obstacle pool runs out", 56, 1, 40, true, -1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NavWallBox> walls;
        for (int s = 0; s < c.strokes; ++s) {
            // The seed differs per stroke, for example 2200, 2201 and 2202 in the three-stroke
            // case, so strokes do not repeat one another yet stay the same from run to run.
            std::vector<NavWallBox> w = nav_test::Walls(
                nav_test::Stroke(c.seed * 100 + static_cast<unsigned>(s), c.points));
            walls.insert(walls.end(), w.begin(), w.end());
        }
        NavBakeSettings settings;
        settings.maxWallObstacles = c.maxWallObstacles;
        NavMesh incremental(settings);
        ASSERT_TRUE(incremental.Bake(Arena()).ok());
        const float bareArea = incremental.WalkableArea();
        for (std::size_t i = 0; i < walls.size(); ++i) {
            ASSERT_TRUE(incremental.AddWallBox(walls[i]).ok());
            if (c.updateEachPoint) {
                ASSERT_TRUE(incremental.Update().ok());
            }
            // i + 1 is the number of walls added so far. Walls after this point must go on top of
            // the rebuilt surface just as they did on the baked one.
            if (static_cast<int>(i) + 1 == c.fullRebuildAfter) {
                ASSERT_TRUE(incremental.FullRebuild().ok());
            }
        }
        // Takes in the whole queue when updateEachPoint is false. In the other cases nothing is
        // left to do and it must still succeed.
        ASSERT_TRUE(incremental.Update().ok());

        // The reference gets its walls before its first bake, so a single bake takes them in
        // together. AddWallBox therefore has to work on a mesh that has no surface yet.
        NavMesh full;
        for (const NavWallBox& w : walls) ASSERT_TRUE(full.AddWallBox(w).ok());
        ASSERT_TRUE(full.Bake(Arena()).ok());

        const float cell = full.settings().cellSize;
        // Without this check the comparison would also pass if walls were ignored by both meshes.
        EXPECT_LT(full.WalkableArea(), bareArea - 5.0f) << "the walls must change the surface";
        EXPECT_NEAR(incremental.WalkableArea(), full.WalkableArea(), cell * cell);
        EXPECT_EQ(incremental.Stats(), full.Stats());

        std::mt19937 rng(c.seed);
        std::uniform_real_distribution<float> coord(-4.8f, 4.8f);
        std::vector<Vector3> samples;
        // 24 points give 24 * 23 / 2 = 276 pairs. Equal area and statistics could still hide a
        // wrong connection, which the pairwise check would show.
        for (int i = 0; i < 24; ++i) samples.emplace_back(coord(rng), 0.0f, coord(rng));
        int blocked = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            for (std::size_t j = i + 1; j < samples.size(); ++j) {
                const bool a = incremental.IsReachable(samples[i], samples[j]);
                const bool b = full.IsReachable(samples[i], samples[j]);
                EXPECT_EQ(a, b) << "between sample " << i << " and " << j;
                blocked += a ? 0 : 1;
            }
        }
        EXPECT_GT(blocked, 0) << "some pairs should be cut apart by the strokes";
    }
}

// Clearing is queued like adding: the walls leave the surface at the next Update, which must give
// back the exact statistics of the bare bake.
TEST(NavMeshWalls, ClearWallsRestoresTheBareSurface) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Bake(Arena()).ok());
    const NavMeshStats bare = mesh.Stats();
    for (const NavWallBox& w : nav_test::Walls(nav_test::Stroke(5, 20))) mesh.AddWallBox(w);
    ASSERT_TRUE(mesh.Update().ok());
    EXPECT_NE(mesh.Stats(), bare);
    mesh.ClearWalls();
    EXPECT_TRUE(mesh.HasPendingWalls());
    ASSERT_TRUE(mesh.Update().ok());
    EXPECT_EQ(mesh.Stats(), bare);
    EXPECT_EQ(mesh.WallCount(), 0);
}

// Revision follows the surface's content, so an idle Update or a merely queued wall leaves it
// alone. The generation follows the underlying mesh object: it survives a rebuild within the same
// bounds and moves when the 12 by 12 floor replaces the 10 by 10 one.
TEST(NavMeshWalls, RevisionMovesOnlyWhenTheSurfaceChanges) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Bake(PlainFloor()).ok());
    const std::uint64_t baked = mesh.revision();
    const std::uint64_t generation = mesh.meshGeneration();
    ASSERT_TRUE(mesh.Update().ok());
    EXPECT_EQ(mesh.revision(), baked);
    mesh.AddWallBox(NavWallBox::FromSegment({0, 0, 0}, {1, 0, 0}, 0.2f, 0.5f));
    EXPECT_EQ(mesh.revision(), baked);
    ASSERT_TRUE(mesh.Update().ok());
    EXPECT_GT(mesh.revision(), baked);
    ASSERT_TRUE(mesh.FullRebuild().ok());
    EXPECT_EQ(mesh.meshGeneration(), generation) << "same bounds keep the Detour mesh";
    ASSERT_TRUE(mesh.Bake(Floor({12, 12, {0, 0}, {1, 1}})).ok());
    EXPECT_GT(mesh.meshGeneration(), generation);
}

TEST(NavMeshQueries, RandomPointsLieOnTheSurfaceAndSpreadByArea) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Bake(Floor({10, 10, {2.5f, 0}, {2, 4.5f}})).ok());  // right half mostly gone
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto random01 = [&] { return unit(rng); };
    int left = 0;
    const int n = 400;
    for (int i = 0; i < n; ++i) {
        Result<Vector3> p = mesh.RandomPoint(random01);
        ASSERT_TRUE(p.ok());
        // A point on the surface is its own closest point, so a search of just 0.01 must find it
        // again.
        Result<Vector3> back = mesh.ClosestPoint(*p, 0.01f);
        ASSERT_TRUE(back.ok());
        EXPECT_LT(glm::distance(*back, *p), 1e-3f);
        left += p->x < 0 ? 1 : 0;
    }
    // Walkable area: left of x = 0 about 4.75 * 9.5, right about 0.25 * 9.5 + the strips
    // beyond the hole's ends; most points fall left.
    EXPECT_GT(left, n * 0.7);

    // RandomPoint draws its randomness from the caller's function, so two fresh generators with
    // equal seeds must give the same point. The rng above has already advanced and cannot serve
    // here.
    std::mt19937 again(9);
    auto random02 = [&] { return unit(again); };
    std::mt19937 first(9);
    auto random03 = [&] { return unit(first); };
    EXPECT_EQ(*mesh.RandomPoint(random02), *mesh.RandomPoint(random03)) << "seeded, repeatable";
}

TEST(NavGeometry, HelpersBuildClosedSolids) {
    NavGeometry g;
    g.AddBox({1, 2, 3}, {0.5f, 1, 2}, glm::angleAxis(0.7f, kUp));
    EXPECT_EQ(g.TriangleCount(), 12u);
    // Eight segments give 32 triangles, four per segment: two on the side and one on each cap.
    g.AddCylinder({0, 0, 0}, 1, 2, 8);
    EXPECT_EQ(g.TriangleCount(), 12u + 32u);
    // One triangle raised by 5, which makes 12 + 32 + 1 = 45. The box reaches only y = 3, so a top
    // of 5 shows that the transform is applied before the bounds grow.
    g.AddMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1},
              glm::translate(Matrix4(1.0f), Vector3(0, 5, 0)));
    EXPECT_EQ(g.TriangleCount(), 45u);
    EXPECT_FLOAT_EQ(g.bounds().max().y, 5.0f);

    // The unit segment gives a half length of 0.5 plus half the 0.2 thickness, so 0.6, which
    // closes the joints between chained walls. The centre sits at half the 0.5 height because the
    // wall stands on the segment.
    const NavWallBox w = NavWallBox::FromSegment({0, 0, 0}, {0, 0, -1}, 0.2f, 0.5f);
    EXPECT_NEAR(w.yaw, 1.5707963f, 1e-5f) << "yaw pi/2 turns local +X onto world -Z";
    EXPECT_NEAR(w.halfExtents.x, 0.6f, 1e-5f);
    EXPECT_NEAR(w.center.y, 0.25f, 1e-5f);
    const NavWallBox r = NavWallBox::FromRotation({0, 0, 0}, {1, 1, 1}, glm::angleAxis(1.0f, kUp));
    EXPECT_NEAR(r.yaw, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
