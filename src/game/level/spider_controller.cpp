/*
 * Moves a transform over collider surfaces by averaging sphere-cast hits. FixedUpdate first
 * measures the movement left by the previous step, then applies the input, and only when there is
 * input casts two rings with GetClosestPoint: one for the up direction, one for the point to move
 * towards. Position and rotation are blended from lastPosition and lastRot, so Start has to set
 * both before the first step. GetClosestPointIco is another probe shape, which FixedUpdate does
 * not use.
 */
#include "game/level/spider_controller.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/physics/collider.h"

namespace game {
namespace {

constexpr float kProbeRadius = 0.01f;
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.2831855f;

// Averages hits together with a starting point and normal. The start counts as one sample, so a
// probe that hits nothing returns it unchanged and the divisor is at least 1. One hit 0.2 below
// the start gives a point 0.1 below it. The averaged normal is not brought back to unit length.
struct Accumulator {
    engine::Vector3 point, normal;
    int points = 1, normals = 1;  // the starting values count in the averages
    void Probe(const engine::Vector3& from, const engine::Vector3& dir, float range,
               uint32_t layers) {
        engine::RayHit hit;
        // The direction is normalised here, so `range` is a distance in world units however long
        // `dir` is. A miss adds nothing to either average.
        if (!engine::Physics::SphereCast({from, glm::normalize(dir)}, kProbeRadius, hit, range,
                                         layers, false))
            return;
        point += hit.point;
        normal += hit.normal;
        points++;
        normals++;
    }
    SpiderController::ProbeResult Result() const {
        return {point / static_cast<float>(points), normal / static_cast<float>(normals)};
    }
};

// Dividing by the squared length lets `normal` have any length; one too short to define a plane
// leaves `v` as it is.
engine::Vector3 ProjectOnPlane(const engine::Vector3& v, const engine::Vector3& normal) {
    const float n2 = glm::dot(normal, normal);
    if (n2 < 1e-12f) return v;
    return v - normal * (glm::dot(v, normal) / n2);
}

engine::Vector3 NormalizedOrZero(const engine::Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : engine::Vector3(0);
}

// Normalised linear interpolation of rotations (the shorter way round).
engine::Quaternion Nlerp(const engine::Quaternion& a, engine::Quaternion b, float t) {
    // b and -b are the same rotation; a negative dot product means the blend would otherwise go
    // the long way round.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}

}  // namespace

SpiderController::ProbeResult SpiderController::GetClosestPoint(
    const engine::Vector3& point, const engine::Vector3& forward, const engine::Vector3& up,
    float halfRange, float eccentricity, float offset1, float offset2, int32_t rayAmount,
    uint32_t layers) {
    Accumulator acc{point, up};
    const engine::Vector3 right = glm::cross(up, forward);
    std::vector<engine::Vector3> dirs;
    // Single precision, the angle advanced step by step, as the ring is laid out.
    float angle = kPi / static_cast<float>(rayAmount);
    // The first angle is half a step, so four directions lie at 45, 135, 225 and 315 degrees,
    // between the forward and sideways axes.
    const float step = kTwoPi / static_cast<float>(rayAmount);
    for (int32_t i = 0; i < rayAmount; ++i, angle += step)
        dirs.push_back(eccentricity * (right * std::cos(angle) + forward * std::sin(angle)) - up);
    for (const engine::Vector3& d : dirs) {
        const engine::Vector3 p = ProjectOnPlane(d, up);
        const engine::Vector3 n = NormalizedOrZero(p);
        // Each ray starts above the point and behind it, then slopes inward. With a unit `up`,
        // halfRange 0.5 and eccentricity 0.2 it starts 0.5 up and 0.2 back, and its 1 unit of
        // range drops about 0.98, ending almost straight below the point. The offsets shift the
        // start along the ring direction: 25 means 0.25 forward, -30 means 0.3 back.
        const engine::Vector3 base = point - (d + p) * halfRange;
        acc.Probe(base + n * (offset1 / 100.0f), d, 2 * halfRange, layers);
        acc.Probe(base + n * (offset2 / 100.0f), d, 2 * halfRange, layers);
    }
    return acc.Result();
}

SpiderController::ProbeResult SpiderController::GetClosestPointIco(const engine::Vector3& point,
                                                                   const engine::Vector3& up,
                                                                   float halfRange) {
    Accumulator acc{point, up};
    const std::vector<engine::Vector3> dirs = GetIcoSphereCoords(0);
    // FixedUpdate reads raysNb for its target ring, so after this call that ring has 12
    // directions.
    raysNb = static_cast<int32_t>(dirs.size());
    for (const engine::Vector3& d : dirs)
        acc.Probe(point + up * 0.15f, d, 2 * halfRange, surfaceLayers);
    return acc.Result();
}

// The vertices are not unit length; Probe normalises them. Each level cuts every triangle into
// four and adds one vertex per edge, so the count goes 12, 42, 162 for depths 0, 1, 2.
std::vector<engine::Vector3> SpiderController::GetIcoSphereCoords(int32_t depth) {
    const float t = 1.618034f;
    std::vector<engine::Vector3> v = {{t, 1, 0},  {-t, -1, 0}, {-1, 0, t},  {0, -t, 1},
                                      {-t, 1, 0}, {1, 0, t},   {-1, 0, -t}, {0, t, -1},
                                      {t, -1, 0}, {1, 0, -t},  {0, t, 1},   {0, -t, -1}};
    if (depth <= 0) return v;
    // The icosahedron's faces, found from its edges (vertex pairs at the edge length 2).
    using Face = std::array<int, 3>;
    std::vector<Face> faces;
    auto edge = [&](int a, int b) { return std::fabs(glm::distance(v[a], v[b]) - 2.0f) < 1e-3f; };
    for (int a = 0; a < 12; ++a)
        for (int b = a + 1; b < 12; ++b)
            for (int c = b + 1; c < 12; ++c)
                if (edge(a, b) && edge(b, c) && edge(a, c)) faces.push_back({a, b, c});
    const float radius = glm::length(v[0]);
    for (int32_t level = 0; level < depth; ++level) {
        // Two faces share each edge. Looking its midpoint up by the sorted vertex pair keeps it
        // from being added twice.
        std::map<std::pair<int, int>, int> midpoints;
        auto mid = [&](int a, int b) {
            const auto key = std::minmax(a, b);
            auto it = midpoints.find(key);
            if (it != midpoints.end()) return it->second;
            v.push_back(glm::normalize(v[a] + v[b]) * radius);
            midpoints[key] = static_cast<int>(v.size()) - 1;
            return static_cast<int>(v.size()) - 1;
        };
        std::vector<Face> next;
        for (const Face& f : faces) {
            const int ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }
    return v;
}

void SpiderController::Start() {
    velocity = engine::Vector3(0);
    // Measured from where it stands: from the world origin the first steps would see a
    // jump there, and the first key press would turn the spider away from the middle.
    lastPosition = transform().position();
    forward = transform().forward();
    upward = transform().up();
    lastRot = transform().rotation();
}

void SpiderController::FixedUpdate() {
    engine::Transform& t = transform();
    const float dt = world().time().fixedDeltaTime;
    const float s = smoothness;

    // A running average of movement per step, not per second: smoothness 5 keeps 5/6 of the old
    // value and takes 1/6 of the latest movement. It needs the old lastPosition, so it comes
    // before that is overwritten.
    velocity = (velocity * s + (t.position() - lastPosition)) / (s + 1);
    // When nearly still, the previous velocity is kept, so the direction to face does not fade
    // away.
    if (glm::length(velocity) < 0.00025f) velocity = lastVelocity;
    lastPosition = t.position();
    lastVelocity = velocity;

    const engine::Input& in = world().input();
    const float m = in.GetKey("LeftShift") ? 2.0f : 0.5f;
    const float v = in.GetAxis("Vertical");
    if (v != 0) t.SetPosition(t.position() + t.forward() * v * _speed * m * dt);
    const float h = in.GetAxis("Horizontal");
    if (h != 0) t.SetPosition(t.position() + glm::cross(t.up(), t.forward()) * h * _speed * m * dt);

    if (v != 0 || h != 0) {
        const engine::Vector3 here = t.position(), fwd = t.forward(), up = t.up();
        // Only the normal of this four-way ring is used. Its casts are shifted 0.3 to either side,
        // so `upward` averages a wider patch than the target ring covers with its default offsets.
        pn = GetClosestPoint(here, fwd, up, 0.5f, 0.1f, 30, -30, 4, surfaceLayers);
        upward = pn[1];
        const engine::Vector3 target =
            GetClosestPoint(here, fwd, up, 0.5f, raysEccentricity, innerRaysOffset, outerRaysOffset,
                            raysNb, surfaceLayers)[0];
        // The blend starts at the position before the input was applied, so it scales the input
        // movement too: with smoothness 5 a sixth of the way to the target is covered. A larger
        // smoothness therefore also slows the spider.
        const float k = std::clamp(1 / (s + 1), 0.0f, 1.0f);
        engine::Vector3 next = lastPosition + (target - lastPosition) * k;
        // Limits come after the blend, so neither input nor probe hits can carry the result
        // outside. std::clamp needs each min to be no greater than its max.
        if (walkArea) {
            next.x = std::clamp(next.x, walkArea->min.x, walkArea->max.x);
            next.z = std::clamp(next.z, walkArea->min.y, walkArea->max.y);
            next.y = std::max(next.y, walkArea->floor);
        }
        t.SetPosition(next);
        // A velocity with no direction yet (the very first steps) keeps the facing.
        if (glm::length(velocity) > 1e-6f) forward = glm::normalize(velocity);
        // Averaged normals can cancel out, and a forward within about 2.6 degrees of the up axis,
        // either way, gives no steady sideways axis. In both cases the rotation stays as it was.
        const engine::Vector3 up2 = NormalizedOrZero(upward);
        if (glm::length(up2) > 0 && std::fabs(glm::dot(forward, up2)) < 0.999f) {
            const engine::Quaternion goal = engine::LookRotation(forward, up2);
            t.SetRotation(Nlerp(lastRot, goal, 1 / (s + 1)));
        }
    }
    lastRot = t.rotation();
}

}  // namespace game
