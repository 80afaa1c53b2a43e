// BuildWallStrip (declared in mesh_data.h): a bead-like wall along a path.
#include <algorithm>
#include <cmath>

#include "engine/core/status.h"
#include "engine/geometry/mesh_data.h"

namespace engine {
namespace {

// Used in single precision, so angles derived from it land very near, not exactly on, the axes.
constexpr float PI = 3.14159265358979f;

struct CrossPoint {
    float side, y;    // lateral offset (towards the path's right) and height
    float nSide, nY;  // normal in that plane, unit length
};

// Left foot, up the left flank, over the arch, down the right flank to the right foot.
std::vector<CrossPoint> CrossSection(const WallStripShape& shape) {
    const float rx = shape.width * 0.5f;
    // The arch is at most as tall as half the width. Width 2 and height 3 give rz 1 and shoulder
    // 2, a half circle on straight flanks; height 0.5 gives rz 0.5 and shoulder 0, a flattened
    // arch with no flanks.
    const float rz = std::min(rx, shape.height);
    const float shoulder = shape.height - rz;
    std::vector<CrossPoint> out;
    out.push_back({-rx, 0, -1, 0});
    for (int i = 0; i <= shape.roundSegments; ++i) {
        const float a = PI - PI * static_cast<float>(i) / shape.roundSegments;
        // The normal of an ellipse is (cos / rx, sin / rz) scaled to unit length; the plain
        // direction from the centre would fit only when rx equals rz.
        const Vector2 n = glm::normalize(Vector2(std::cos(a) / rx, std::sin(a) / rz));
        out.push_back({rx * std::cos(a), shoulder + rz * std::sin(a), n.x, n.y});
    }
    out.push_back({rx, 0, 1, 0});
    return out;
}

// Appends to the three arrays together, so one index names a vertex's position, normal and uv.
uint32_t Emit(MeshData& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Corners may come in either order: when the cross product points against the summed normals, b
// and c are swapped. All three vertices must therefore be emitted first.
void Face(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    const Vector3 face =
        glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // `face` is as long as twice the triangle's area, so this drops triangles under about 5e-8
    // square units.
    if (glm::dot(face, face) < 1e-14f) return;
    if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The right half of the cross-section (arch top to right foot).
std::vector<CrossPoint> HalfSection(const WallStripShape& shape) {
    const float rx = shape.width * 0.5f;
    const float rz = std::min(rx, shape.height);
    const float shoulder = shape.height - rz;
    // With 8 round segments this gives 4 steps of 22.5 degrees, the angles of the right half of
    // CrossSection, so the cap's edge meets the strip's.
    const int steps = std::max(2, (shape.roundSegments + 1) / 2);
    std::vector<CrossPoint> out;
    for (int i = 0; i <= steps; ++i) {
        const float a = PI * 0.5f - PI * 0.5f * static_cast<float>(i) / steps;
        const Vector2 n = glm::normalize(Vector2(std::cos(a) / rx, std::sin(a) / rz));
        out.push_back({rx * std::cos(a), shoulder + rz * std::sin(a), n.x, n.y});
    }
    out.push_back({rx, 0, 1, 0});
    return out;
}

// The half cross-section swept around the vertical axis at `centre`, from `side` through
// `back` to -`side`: a rounded end. The full turn makes a blob for a one-point wall.
void Cap(MeshData& m, const WallStripShape& shape, Vector3 centre, Vector3 side, Vector3 back,
         float sweep, int steps, float u) {
    const std::vector<CrossPoint> profile = HalfSection(shape);
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (size_t i = 0; i < profile.size(); ++i) {
        // The last column is stored even when a full turn brings it back to the first, so the
        // quads below need no wrap-around.
        for (int j = 0; j <= steps; ++j) {
            const float a = sweep * static_cast<float>(j) / steps;
            const Vector3 dir = side * std::cos(a) + back * std::sin(a);
            const CrossPoint& p = profile[i];
            Emit(m, centre + dir * p.side + kUp * p.y, dir * p.nSide + kUp * p.nY,
                 {u, static_cast<float>(i) / (profile.size() - 1)});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(steps + 1);
    for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(steps); ++j) {
            const uint32_t a = base + i * stride + j;
            Face(m, a, a + 1, a + stride + 1);
            Face(m, a, a + stride + 1, a + stride);
        }
    }
}

// Directions and spacing are measured on the ground plane, which keeps the wall upright on a
// slope.
Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

// Sets one cross-section ring at each kept path point, joins neighbouring rings with quads, then
// closes both ends with half-turn caps. An empty path gives an empty mesh.
MeshData BuildWallStrip(const std::vector<Vector3>& path, const WallStripShape& shape) {
    ANTLINE_ASSERT(shape.width > 0 && shape.height > 0 && shape.roundSegments >= 1,
                   "BuildWallStrip: give the wall a positive width and height and >= 1 round step");
    MeshData m;
    std::vector<Vector3> pts;
    for (const Vector3& p : path) {
        // A point straight above the last kept one has no horizontal direction, and normalizing a
        // zero vector below would spread NaN through the mesh.
        if (pts.empty() || glm::length(Flat(p - pts.back())) > 1e-4f) pts.push_back(p);
    }
    if (pts.empty()) return m;
    const std::vector<CrossPoint> cs = CrossSection(shape);
    const int capSteps = std::max(4, shape.roundSegments * 2);
    if (pts.size() == 1) {
        Cap(m, shape, pts[0], kRight, kForward, 2 * PI, capSteps * 2, 0);
        return m;
    }

    const size_t n = pts.size();
    std::vector<Vector3> dirs(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) dirs[i] = glm::normalize(Flat(pts[i + 1] - pts[i]));
    const uint32_t ringSize = static_cast<uint32_t>(cs.size());
    float u = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) u += glm::length(pts[i] - pts[i - 1]);
        // The end points have one segment only, so `in` equals `out` there and the end rings stand
        // square to it, as the caps expect.
        const Vector3 in = dirs[i == 0 ? 0 : i - 1], out = dirs[std::min(i, n - 2)];
        Vector3 tangent = in + out;
        if (glm::length(tangent) < 1e-4f) tangent = out;  // a full turn back
        tangent = glm::normalize(tangent);
        const Vector3 side = glm::normalize(glm::cross(kUp, tangent));
        // Miter: keep the wall's width across the bend, within reason on sharp turns.
        const float cosHalf = std::max(0.5f, glm::dot(side, glm::normalize(glm::cross(kUp, out))));
        // A right-angle bend gives cosHalf 0.707 and a stretch of 1.41; from a 120 degree turn on,
        // the stretch stays at 2.
        const float miter = 1.0f / cosHalf;
        for (size_t k = 0; k < cs.size(); ++k) {
            const CrossPoint& c = cs[k];
            Emit(m, pts[i] + side * (c.side * miter) + kUp * c.y, side * c.nSide + kUp * c.nY,
                 {u, static_cast<float>(k) / (cs.size() - 1)});
        }
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        for (uint32_t k = 0; k + 1 < ringSize; ++k) {
            // Ring i starts at i * ringSize only because the strip fills the mesh first; the caps,
            // which count from their own base, must come after.
            const uint32_t a = i * ringSize + k, b = a + ringSize;
            Face(m, a, a + 1, b + 1);
            Face(m, a, b + 1, b);
        }
    }
    const Vector3 startSide = glm::normalize(glm::cross(kUp, dirs.front()));
    const Vector3 endSide = glm::normalize(glm::cross(kUp, dirs.back()));
    // Both caps bulge away from the wall: this one sweeps from the right side through the backward
    // direction, the other from the left through the forward one.
    Cap(m, shape, pts.front(), startSide, -dirs.front(), PI, capSteps, 0);
    Cap(m, shape, pts.back(), -endSide, dirs.back(), PI, capSteps, u);
    return m;
}

}  // namespace engine
