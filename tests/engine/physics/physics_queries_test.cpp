/*
 * Checks rays, sphere sweeps and overlap queries against boxes, spheres, capsules and triangle
 * meshes. Expected distances come from simple geometry, often a ray dropped along -Y onto a
 * surface of known height, and are compared within a tolerance. Queries see the colliders as they
 * stand without a Step in between, so a test can move, disable, rescale or reshape one and ask
 * again at once. The ray, sweep, overlap and mesh suites build on the same fixture and its
 * shorthands.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

// Tolerance in world units for results that plain geometry gives exactly. Contacts with rounded
// box edges need a wider one.
constexpr float EPS = 1e-3f;
const Vector3 DOWN{0, -1, 0};

// Compares by component, so a failure shows which axis is off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = EPS) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using RaycastTest = PhysicsFixture;

TEST_F(RaycastTest, GroundHitDependsOnTheMask) {
    const ColliderId ground =
        Box({0, -0.5f, 0}, {10, 0.5f, 10}, GROUND, false, BodyType::Static, 77);
    struct Case {
        const char* name;
        LayerMask mask;
        bool hits;
    } cases[] = {
        {"everything", LayerMask::Everything(), true},
        {"ground by name", LayerMask::GetMask({"Ground"}), true},
        {"ground and wall", LayerMask::GetMask({"Ground", "Wall"}), true},
        {"default raycast layers", DEFAULT_RAYCAST_LAYERS, true},
        {"wall only", LayerMask::GetMask({"Wall"}), false},
        {"nothing", LayerMask::Nothing(), false},
        {"all but ground", ~LayerMask::Of(GROUND), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same ray is used for each mask. It starts at y = 10 and the box top is at y = 0, so
        // a hit lies 10 away at (1, 0, 2) with its normal pointing up.
        std::optional<RaycastHit> hit = world.Raycast({1, 10, 2}, DOWN, 100, c.mask);
        ASSERT_EQ(hit.has_value(), c.hits);
        // A miss has nothing more to check, and the assertion above has already confirmed that it
        // was expected.
        if (!hit) continue;
        EXPECT_EQ(hit->collider, ground);
        EXPECT_EQ(hit->user, 77u);
        EXPECT_NEAR(hit->distance, 10, EPS);
        ExpectNear(hit->point, {1, 0, 2});
        ExpectNear(hit->normal, {0, 1, 0});
    }
}

TEST_F(RaycastTest, IgnoreRaycastLayerIsSkippedByDefault) {
    Box({0, -0.5f, 0}, {10, 0.5f, 10}, IGNORE_RAYCAST_LAYER);
    // Without a mask the query falls back to a default that leaves this layer out. The next call
    // finds the same box once the mask includes it.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, DOWN).has_value());
    EXPECT_TRUE(world.Raycast({0, 10, 0}, DOWN, 100, LayerMask::Everything()).has_value());
}

TEST_F(RaycastTest, MaxDistanceAndDegenerateRays) {
    Floor();
    // The floor is exactly 10 below the start, so 9.9 stops just short and 10.1 just reaches it.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, DOWN, 9.9f).has_value());
    EXPECT_TRUE(world.Raycast({0, 10, 0}, DOWN, 10.1f).has_value());
    // A zero or negative distance and a zero direction count as a miss, so callers get an empty
    // result for them.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, DOWN, 0).has_value());
    EXPECT_FALSE(world.Raycast({0, 10, 0}, DOWN, -5).has_value());
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, 0, 0}).has_value());
    // An unnormalised direction and an unbounded distance still measure in world units.
    std::optional<RaycastHit> hit =
        world.Raycast({0, 10, 0}, {0, -5, 0}, std::numeric_limits<float>::infinity());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10, EPS);
}

TEST_F(RaycastTest, NearestHitWinsAndTriggersCanBeSkipped) {
    const ColliderId ground = Floor();
    const ColliderId food = Sphere({0, 0.5f, 0}, 0.5f, FOOD, true);
    const LayerMask draw = LayerMask::GetMask({"Ground", "Food"});

    // The food sphere's top is at y = 1, one unit above the floor, so it is met first, after 9
    // units.
    std::optional<RaycastHit> hit = world.Raycast({0, 10, 0}, DOWN, 100, draw);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, food);
    EXPECT_NEAR(hit->distance, 9, EPS);

    // The last argument leaves triggers out, so the ray passes through the food although the mask
    // still includes its layer.
    hit = world.Raycast({0, 10, 0}, DOWN, 100, draw, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ground);

    hit = world.Raycast({0, 10, 0}, DOWN, 100, LayerMask::GetMask({"Ground"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ground);

    // Hits come back nearest first: the food at 9, then the floor at 10.
    std::vector<RaycastHit> all = world.RaycastAll({0, 10, 0}, DOWN, 100, draw);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, food);
    EXPECT_EQ(all[1].collider, ground);
    EXPECT_NEAR(all[1].distance, 10, EPS);
}

TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotReportIt) {
    const ColliderId ground = Floor();
    Sphere({0, 0.5f, 0}, 0.5f, FOOD, true);
    // The ray starts at the centre of the food sphere. Triggers are included by default, so the
    // sphere is passed over because the ray begins inside it.
    std::optional<RaycastHit> hit = world.Raycast({0, 0.5f, 0}, DOWN);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ground);
    EXPECT_NEAR(hit->distance, 0.5f, EPS);
}

TEST_F(RaycastTest, SeesPosesAndStateChangesBeforeAnyStep) {
    const ColliderId box = Box({5, 0, 0}, {1, 1, 1}, GROUND);
    // The box covers x = 4 to 6, so a ray at x = 0 misses it until it is moved.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, DOWN).has_value());
    MoveTo(box, {0, 3, 0});
    std::optional<RaycastHit> hit = world.Raycast({0, 10, 0}, DOWN);
    ASSERT_TRUE(hit);
    // Centre at y = 3 plus a half height of 1 puts the top at y = 4, and 10 - 4 = 6.
    EXPECT_NEAR(hit->distance, 6, EPS);
    // The old place must be empty too, or the query would be working from an outdated position.
    EXPECT_FALSE(world.Raycast({5, 10, 0}, DOWN).has_value());

    world.SetEnabled(box, false);
    EXPECT_FALSE(world.Raycast({0, 10, 0}, DOWN).has_value());
    world.SetEnabled(box, true);
    EXPECT_TRUE(world.Raycast({0, 10, 0}, DOWN).has_value());

    world.SetLayer(box, WALL);
    // After the layer change the old layer's mask must stop matching and the new one must start
    // to.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, DOWN, 100, LayerMask::Of(GROUND)).has_value());
    EXPECT_TRUE(world.Raycast({0, 10, 0}, DOWN, 100, LayerMask::Of(WALL)).has_value());

    world.DestroyCollider(box);
    EXPECT_FALSE(world.Raycast({0, 10, 0}, DOWN).has_value());
}

TEST_F(RaycastTest, PoseScaleRotationAndCentreShapeTheCollider) {
    ColliderDesc d;
    d.shape = BoxShape{Vector3(0.5f)};
    d.center = {0, 0, 1};
    // Turned 90° about X, so the local +Z offset points down; scale 2 doubles box and offset.
    d.pose = Pose{{0, 0, 0}, glm::angleAxis(glm::radians(90.0f), Vector3(1, 0, 0)), Vector3(2)};
    const ColliderId box = Make(d);
    std::optional<RaycastHit> hit = world.Raycast({0, 10, 0}, DOWN);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 11, EPS);  // box centre at y = -2, top at y = -1
    const Bounds bounds = world.GetBounds(box);
    // Bounds are in world space. The offset of 1 doubles to 2 and points down, and the half size
    // of 0.5 doubles to 1, which a quarter turn leaves as it is.
    ExpectNear(bounds.center, {0, -2, 0});
    ExpectNear(bounds.extents, {1, 1, 1});

    // A capsule along X: 4 long with radius 0.5, so its end is 2 from the centre.
    ColliderDesc c;
    // The last value picks the long axis: 0 lays the capsule along X, while the fixture's upright
    // ant uses 1.
    c.shape = CapsuleShape{0.5f, 4.0f, 0};
    c.pose = At({0, 20, 0});
    Make(c);
    // Coming from x = 10 towards the end at x = 2 leaves 8 units to travel.
    hit = world.Raycast({10, 20, 0}, {-1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8, EPS);
    ExpectNear(hit->normal, {1, 0, 0});
}

using SphereCastTest = PhysicsFixture;

TEST_F(SphereCastTest, SweepsTheSphereAndReportsTheContact) {
    const ColliderId ground = Floor();
    std::optional<RaycastHit> hit = world.SphereCast({1, 5, 0}, 0.5f, DOWN, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ground);
    // The distance is how far the sphere's centre travels: it stops one radius above the floor, so
    // 5 - 0.5 = 4.5. The 4.4 limit below therefore ends just before contact.
    EXPECT_NEAR(hit->distance, 4.5f, EPS);
    ExpectNear(hit->point, {1, 0, 0}, 0.01f);
    ExpectNear(hit->normal, {0, 1, 0});

    EXPECT_FALSE(world.SphereCast({1, 5, 0}, 0.5f, DOWN, 4.4f).has_value());
    EXPECT_FALSE(world.SphereCast({1, 5, 0}, 0.5f, DOWN, 10, LayerMask::Of(WALL)).has_value());
    EXPECT_FALSE(world.SphereCast({1, 5, 0}, 0.5f, {0, 0, 0}, 10).has_value());
}

TEST_F(SphereCastTest, CatchesWhatARayBesideItMisses) {
    const ColliderId ground = Floor();
    const ColliderId pillar = Box({0, 1, 0}, {0.5f, 1, 0.5f}, WALL);
    // The pillar's side is at x = 0.5, so the ray passes 0.4 beside it. The sphere of radius 0.5
    // is wide enough to catch it.
    std::optional<RaycastHit> ray = world.Raycast({0.9f, 5, 0}, DOWN);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->collider, ground);
    std::optional<RaycastHit> sweep = world.SphereCast({0.9f, 5, 0}, 0.5f, DOWN);
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->collider, pillar);
    // The sphere meets the pillar's top edge (x = 0.5, y = 2) with its centre 0.3 above
    // it. Box edges are rounded by Bullet's collision margin, hence the loose tolerance.
    EXPECT_NEAR(sweep->distance, 2.7f, 0.03f);
    ExpectNear(sweep->point, {0.5f, 2, 0}, 0.03f);
}

TEST_F(SphereCastTest, IgnoresWhatItStartsInAndZeroRadiusIsARay) {
    const ColliderId ground = Floor();
    Sphere({0, 2, 0}, 1, FOOD, true);
    // The sweep begins wholly inside the food, which is therefore passed over. The floor is met
    // after 2 - 0.25 = 1.75.
    std::optional<RaycastHit> hit = world.SphereCast({0, 2, 0}, 0.25f, DOWN);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ground);
    EXPECT_NEAR(hit->distance, 1.75f, EPS);

    // The mask is needed here: this start is above the food, whose top at y = 3 would otherwise be
    // hit first.
    hit = world.SphereCast({0, 5, 0}, 0.0f, DOWN, 100, LayerMask::Of(GROUND));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5, EPS);
}

using OverlapTest = PhysicsFixture;

TEST_F(OverlapTest, FindsTouchingCollidersByMask) {
    const ColliderId ground = Floor();
    const ColliderId food = Sphere({0, 0.5f, 0}, 0.5f, FOOD, true);
    const ColliderId far = Box({5, 0.5f, 5}, Vector3(0.5f), WALL);
    const ColliderId ant = Ant({0.4f, 0.2f, 0});

    // The ant's side is at x = 0.3, right at the edge of the query sphere, so merely touching
    // counts as overlap.
    std::vector<ColliderId> found = world.OverlapSphere({0, 0.2f, 0}, 0.3f);
    std::vector<ColliderId> expected{ground, food, ant};
    // Results come sorted by id, so the expected list has to be sorted the same way before
    // comparing.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);

    EXPECT_EQ(world.OverlapSphere({0, 0.2f, 0}, 0.3f, LayerMask::Of(FOOD)),
              std::vector<ColliderId>{food});
    // This small sphere lies inside the food and clear of the floor, so with triggers left out
    // nothing remains.
    EXPECT_EQ(world.OverlapSphere({0, 0.6f, 0}, 0.05f, LayerMask::Everything(), false),
              std::vector<ColliderId>{});
    world.SetEnabled(ant, false);
    EXPECT_EQ(world.OverlapSphere({0.4f, 0.2f, 0}, 0.05f, LayerMask::Of(CHARACTER)),
              std::vector<ColliderId>{});
    // The query reaches down to y = 0.9, below the box top at y = 1 but far above the floor.
    EXPECT_EQ(world.OverlapSphere({5, 1.2f, 5}, 0.3f), std::vector<ColliderId>{far});
}

class MeshColliderTest : public PhysicsFixture {
  protected:
    // A flat quad at y = 0 over [x0, x1] × [-5, 5], facing up.
    static MeshShape Quad(float x0, float x1) {
        MeshShape m;
        // The corner order decides which way the quad faces. The first triangle's edges (0, 0, 10)
        // and (x1 - x0, 0, 10) have a cross product along +Y as long as x1 is greater than x0.
        // Rays from above depend on this, because the back is not hit.
        m.vertices = {{x0, 0, -5}, {x0, 0, 5}, {x1, 0, 5}, {x1, 0, -5}};
        m.indices = {0, 1, 2, 0, 2, 3};
        return m;
    }
    // The pose is left at its default, and the tests read mesh coordinates as world coordinates.
    ColliderId MakeMesh(MeshShape mesh) {
        ColliderDesc d;
        d.shape = std::move(mesh);
        d.layer = WALL;
        return Make(d);
    }
};

TEST_F(MeshColliderTest, RayHitsTheFrontAndMissesTheBack) {
    const ColliderId mesh = MakeMesh(Quad(-5, 5));
    std::optional<RaycastHit> hit = world.Raycast({1, 3, 1}, DOWN);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, mesh);
    EXPECT_NEAR(hit->distance, 3, EPS);
    ExpectNear(hit->normal, {0, 1, 0});
    // From below, the ray meets the back of the quad and passes through.
    EXPECT_FALSE(world.Raycast({1, -3, 1}, {0, 1, 0}).has_value());

    hit = world.SphereCast({1, 3, 1}, 0.2f, DOWN);
    ASSERT_TRUE(hit);
    // The centre stops one radius above the quad: 3 - 0.2 = 2.8.
    EXPECT_NEAR(hit->distance, 2.8f, EPS);
    ExpectNear(hit->normal, {0, 1, 0});
}

TEST_F(MeshColliderTest, RaycastAllReportsAMeshOnceAtItsNearestTriangle) {
    MeshShape twoFloors = Quad(-5, 5);
    // Walks a fresh quad, because appending to the same vector that the loop walks would
    // invalidate its iterators. The copies sit at y = 1 and become vertices 4 to 7, which the
    // added indices use.
    for (Vector3 v : Quad(-5, 5).vertices) twoFloors.vertices.push_back(v + Vector3(0, 1, 0));
    for (uint32_t i : {4u, 5u, 6u, 4u, 6u, 7u}) twoFloors.indices.push_back(i);
    const ColliderId mesh = MakeMesh(std::move(twoFloors));
    std::vector<RaycastHit> hits = world.RaycastAll({0, 3, 0}, DOWN);
    // The ray crosses both floors, but a collider gives one hit, at the upper floor: 3 - 1 = 2.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, mesh);
    EXPECT_NEAR(hits[0].distance, 2, EPS);
}

TEST_F(MeshColliderTest, RebuildGrowsTheWallAndBadMeshesKeepTheOldOne) {
    const ColliderId mesh = MakeMesh(Quad(-5, 5));
    EXPECT_FALSE(world.Raycast({10, 3, 0}, DOWN).has_value());

    // The shape is replaced under the same id, so the handle the caller holds stays good.
    ASSERT_TRUE(world.SetShape(mesh, Quad(-5, 15)));
    std::optional<RaycastHit> hit = world.Raycast({10, 3, 0}, DOWN);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, mesh);

    MeshShape bad = Quad(-5, 25);
    // The quad has vertices 0 to 3, so 9 is out of range. It is the last of six indices, which is
    // why the message names index 5.
    bad.indices.back() = 9;
    Status s = world.SetShape(mesh, bad);
    EXPECT_EQ(s.code(), StatusCode::Invalid);
    EXPECT_NE(s.message().find("index 5"), std::string::npos) << s.message();
    // The refused mesh would have reached x = 25. The hit at 10 and the miss at 20 show that the
    // previous wall is still in place, neither removed nor partly replaced.
    EXPECT_TRUE(world.Raycast({10, 3, 0}, DOWN).has_value());
    EXPECT_FALSE(world.Raycast({20, 3, 0}, DOWN).has_value());
}

TEST_F(MeshColliderTest, EmptyMeshTakesPartInNothingUntilItGetsTriangles) {
    // A mesh without triangles is accepted and gets a live id. Queries pass it by and a step must
    // cope with it until SetShape fills it.
    const ColliderId mesh = MakeMesh(MeshShape{});
    EXPECT_TRUE(world.IsAlive(mesh));
    EXPECT_FALSE(world.Raycast({0, 3, 0}, DOWN).has_value());
    world.Step(0.02f);
    ASSERT_TRUE(world.SetShape(mesh, Quad(-1, 1)));
    EXPECT_TRUE(world.Raycast({0, 3, 0}, DOWN).has_value());
}

TEST_F(MeshColliderTest, ScaleMovesTheTriangles) {
    ColliderDesc d;
    d.shape = Quad(0, 1);
    d.pose = Pose{{0, 2, 0}, Quaternion(1, 0, 0, 0), {4, 1, 1}};
    const ColliderId mesh = Make(d);
    // Scaling x by 4 stretches the quad from [0, 1] to [0, 4], which brings 3.5 inside.
    EXPECT_TRUE(world.Raycast({3.5f, 5, 0}, DOWN).has_value());
    Pose p = world.GetPose(mesh);
    p.scale = {-4, 1, 1};  // mirrored: now over x in [-4, 0]
    world.SetPose(mesh, p);
    EXPECT_FALSE(world.Raycast({3.5f, 5, 0}, DOWN).has_value());
    // Mirroring reverses the turning order of the triangles' corners, yet the ray from above must
    // still find a front face. The quad is at y = 2, so the distance is 5 - 2 = 3.
    std::optional<RaycastHit> hit =
        world.Raycast({-3.5f, 5, 0}, DOWN, 100, LayerMask::Everything());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3, EPS);
}

}  // namespace
}  // namespace engine::test
