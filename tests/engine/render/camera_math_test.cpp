/*
 * Checks the conversions between world space and screen pixels by running one set of cameras
 * through several properties. Each case from Cases() is turned into a view by MakeCameraView(),
 * which is then asked for rays, projected points and frustum planes. The expected values come from
 * the pose itself, such as its forward axis, or from going to the screen and back, so no matrix
 * entries are spelled out. A new entry in Cases() is picked up by each test that loops over them.
 */
#include "engine/render/camera_math.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Absolute tolerance for directions, unit lengths and points near the camera. Checks on points
// further away scale their own with depth.
constexpr float EPS = 1e-3f;

void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Removes the part of v that runs along the ray and measures what is left. This holds only for a
// unit direction, and a point behind the origin is measured against the extended line.
float DistanceToRay(const Ray& ray, Vector3 p) {
    const Vector3 v = p - ray.origin;
    return glm::length(v - ray.direction * glm::dot(v, ray.direction));
}

struct CameraCase {
    const char* name;
    CameraPose pose;
    CameraLens lens;
    PixelRect viewport;
};

// The size is half the visible height in world units, so Ortho(6) shows 12 units from bottom to
// top.
CameraLens Ortho(float size) {
    CameraLens lens;
    lens.orthographic = true;
    lens.orthographicSize = size;
    return lens;
}

std::vector<CameraCase> Cases() {
    const PixelRect phone{0, 0, 540, 960};
    CameraPose level;  // above the arena looking down at a slight angle
    level.position = {0, 21, -11.5f};
    // The vector from the camera to the origin is minus its position, so this camera looks
    // straight at the origin.
    level.rotation = LookRotation(-level.position);
    CameraPose tilted;
    tilted.position = {3, 2, -4};
    // The slanted up vector adds roll, so all three axes are mixed. This case also gets a viewport
    // that does not start at zero, which catches code that forgets the viewport's offset.
    tilted.rotation = LookRotation({-0.3f, -0.2f, 1}, {0.2f, 1, 0});
    return {
        {"identity", {}, {}, phone},
        {"level camera", level, {}, phone},
        {"tilted, offset viewport", tilted, {}, {100, 50, 300, 200}},
        {"orthographic from above",
         {{0, 10, 0}, LookRotation({0, -1, 0}, {0, 0, 1})},
         Ortho(6),
         phone},
    };
}

TEST(CameraMath, RayThroughTheViewportCentreIsTheCameraForward) {
    for (const CameraCase& c : Cases()) {
        const CameraView view = MakeCameraView(c.pose, c.lens, c.viewport);
        const Ray ray = view.ScreenPointToRay(c.viewport.Center());
        ExpectNear(ray.direction, c.pose.Forward(), EPS, c.name);
        // The ray starts on the near plane, on the camera's axis.
        ExpectNear(ray.origin, c.pose.position + c.pose.Forward() * c.lens.nearClip, EPS, c.name);
    }
}

TEST(CameraMath, WorldPointProjectsBackToItsPixel) {
    // Offsets in camera space: x to the right, y up, z the depth in front of the camera.
    const std::vector<Vector3> offsets = {{0, 0, 8}, {1.5f, -0.7f, 12}, {-2, 1, 5}, {0.3f, 2, 30}};
    for (const CameraCase& c : Cases()) {
        const CameraView view = MakeCameraView(c.pose, c.lens, c.viewport);
        for (const Vector3& o : offsets) {
            const Vector3 world = c.pose.position + c.pose.rotation * o;
            const Vector3 screen = view.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, o.z, EPS) << c.name << ": depth is the distance along forward";
            const Ray ray = view.ScreenPointToRay({screen.x, screen.y});
            // The allowed error grows with depth because a small error in angle does: 0.008 at
            // depth 8, 0.03 at depth 30.
            EXPECT_LT(DistanceToRay(ray, world), 1e-3f * o.z) << c.name;
            ExpectNear(view.ScreenToWorldPoint(screen), world, 1e-3f * o.z, c.name);
        }
    }
}

TEST(CameraMath, ScreenAxesFollowTheCamera) {
    // Bottom-left origin: the camera's right is +x on screen, its up is +y.
    for (const CameraCase& c : Cases()) {
        const CameraView view = MakeCameraView(c.pose, c.lens, c.viewport);
        const Vector3 ahead = c.pose.position + c.pose.Forward() * 10.0f;
        const Vector3 centre = view.WorldToScreenPoint(ahead);
        const Vector3 right = view.WorldToScreenPoint(ahead + c.pose.Right());
        const Vector3 up = view.WorldToScreenPoint(ahead + c.pose.Up());
        // At least one whole pixel in the expected direction, so rounding cannot pass for
        // movement, while the other axis may drift by half a pixel at most.
        EXPECT_GT(right.x, centre.x + 1) << c.name;
        EXPECT_NEAR(right.y, centre.y, 0.5f) << c.name;
        EXPECT_GT(up.y, centre.y + 1) << c.name;
        EXPECT_NEAR(up.x, centre.x, 0.5f) << c.name;
    }
    // In world terms, with the identity camera: +X is right, +Y is up.
    const CameraView view = MakeCameraView({}, {}, {0, 0, 100, 100});
    // 50 is the centre of the 100-pixel viewport, so the sign of each axis alone decides these two
    // checks.
    EXPECT_GT(view.WorldToScreenPoint({1, 0, 5}).x, 50);
    EXPECT_GT(view.WorldToScreenPoint({0, 1, 5}).y, 50);
}

TEST(CameraMath, OrthographicRaysAreParallel) {
    // Looking straight down, the usual up vector (0, 1, 0) would be parallel to the view and leave
    // the roll undefined, so world +Z serves as up.
    CameraPose pose{{0, 10, 0}, LookRotation({0, -1, 0}, {0, 0, 1})};
    const CameraView view = MakeCameraView(pose, Ortho(5), {0, 0, 200, 400});
    for (Vector2 p : {Vector2(0, 0), Vector2(200, 400), Vector2(37, 301)}) {
        ExpectNear(view.ScreenPointToRay(p).direction, Vector3(0, -1, 0), EPS, "ortho ray");
    }
    // orthographicSize is half the height: the top edge is 5 units from the axis.
    const Ray top = view.ScreenPointToRay({100, 400});
    // 400 pixels cover 10 units, and the top edge lies at z = 5. The height is left out because
    // the ray starts on the near plane, not at the camera.
    EXPECT_NEAR(glm::length(Vector3(top.origin.x, 0, top.origin.z)), 5.0f, EPS);
}

TEST(CameraMath, FrustumPlanesKeepTheViewInside) {
    for (const CameraCase& c : Cases()) {
        const CameraView view = MakeCameraView(c.pose, c.lens, c.viewport);
        const std::array<Plane, 6> planes = view.FrustumPlanes();
        const Vector3 target = c.pose.position + c.pose.Forward() * 10.0f;
        const Vector3 behind = c.pose.position - c.pose.Forward() * 2.0f;
        // Measured from the camera, so it is 5 units past the far plane.
        const Vector3 beyondFar = c.pose.position + c.pose.Forward() * (c.lens.farClip + 5);
        for (const Plane& p : planes) {
            EXPECT_NEAR(glm::length(p.normal), 1.0f, EPS) << c.name;
            // Normals point into the view: a visible point has a positive distance to all six
            // planes.
            EXPECT_GT(p.GetDistanceToPoint(target), 0) << c.name;
        }
        // One plane with the point on its negative side is enough to put it outside.
        auto outside = [&](Vector3 point) {
            for (const Plane& p : planes) {
                if (p.GetDistanceToPoint(point) < 0) return true;
            }
            return false;
        };
        EXPECT_TRUE(outside(behind)) << c.name;
        EXPECT_TRUE(outside(beyondFar)) << c.name;
        EXPECT_TRUE(TestPlanesAABB(planes, {target, Vector3(0.5f)})) << c.name;
        // A box with half size 0.5 reaches at most about 0.87 towards the camera, so at 2 units
        // behind it stays wholly out of view.
        EXPECT_FALSE(TestPlanesAABB(planes, {behind, Vector3(0.5f)})) << c.name;
        // A box far to the side is culled; one straddling the edge of the view is kept.
        const Vector3 farSide = target + c.pose.Right() * 500.0f;
        EXPECT_FALSE(TestPlanesAABB(planes, {farSide, Vector3(0.5f)})) << c.name;
        const Vector3 edge =
            view.ScreenToWorldPoint({c.viewport.x + c.viewport.width, c.viewport.Center().y, 10});
        // The centre is moved 0.4 past the right edge, less than the half size of 0.5, so part of
        // the box is still in view. Testing the centre alone would wrongly cull it.
        EXPECT_TRUE(TestPlanesAABB(planes, {edge + c.pose.Right() * 0.4f, Vector3(0.5f)}))
            << c.name;
    }
}

TEST(CameraMath, TopLeftPointsFlipToTheBottomLeftConvention) {
    // Only y changes, to height minus y: 0 becomes 960 and 960 becomes 0.
    EXPECT_EQ(ScreenFromTopLeft({10, 0}, 960), Vector2(10, 960));
    EXPECT_EQ(ScreenFromTopLeft({10, 960}, 960), Vector2(10, 0));
}

}  // namespace
}  // namespace engine
