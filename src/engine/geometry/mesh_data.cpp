/*
 * Builds triangle meshes from vertices whose normals are known, leaving AddTriangle to orient each
 * face. Round shapes describe an outline as ProfilePoints, which Lathe revolves into rows of
 * vertices and joins with quads; the box, plane and quad place their vertices directly. Vertices
 * must be added before the triangles that index them, because the orientation test reads their
 * positions and normals. Append merges one mesh into another under a transform, and SmoothPath
 * works on bare points, apart from the meshes.
 */
#include "engine/geometry/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/status.h"

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;

// Pushes to all three arrays so they stay parallel, and returns the new index. The normal may have
// any length except zero, which cannot be normalized.
uint32_t AddVertex(MeshData& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Generators only say which three vertices form a face; the winding follows from the
// vertex normals, which every generator knows exactly. Slivers (poles, cone tips, seams
// of hard edges) are dropped.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    // The cross product is twice the triangle's area in length. The cutoff on its square is
    // absolute: legs of 1e-4 at a right angle give 1e-16 and are dropped, legs of 1e-3 give 1e-12
    // and stay.
    const Vector3 face =
        glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(face, face) < 1e-14f) return;
    const Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
    // Only the sign matters, so the summed normals need no averaging. Swapping two corners
    // reverses the face.
    if (glm::dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must follow the perimeter in either direction; the quad is split along a to c.
void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

struct ProfilePoint {
    float r, y;    // distance from the Y axis, height
    float nr, ny;  // normal in the (r, y) plane
};

// Revolves a profile around +Y from angle a0 to a1; consecutive profile points are joined
// by strips. A profile point repeated with another normal makes a hard edge.
void Lathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments, float a0 = 0,
           float a1 = 2 * PI, const Matrix4& place = Matrix4(1)) {
    // Lets several shapes share one mesh: indices start after the vertices already there.
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    // Keeps normals perpendicular to the surface under uneven scaling; place must be invertible.
    const glm::mat3 normalPlace = glm::transpose(glm::inverse(glm::mat3(place)));
    for (size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        // One column more than there are segments: on a full turn the last column repeats the
        // first one's positions, so u can reach 1 there instead of wrapping back to 0.
        for (int j = 0; j <= segments; ++j) {
            const float a = a0 + (a1 - a0) * static_cast<float>(j) / segments;
            const float c = std::cos(a), s = std::sin(a);
            const Vector3 pos = Vector3(place * Vector4(p.r * c, p.y, p.r * s, 1));
            const Vector3 n = normalPlace * Vector3(p.nr * c, p.ny, p.nr * s);
            // v follows the point's index, not its distance along the profile, so six points step
            // by 0.2. The max avoids dividing by zero for a single point.
            AddVertex(m, pos, n,
                      {static_cast<float>(j) / segments,
                       static_cast<float>(i) / std::max<size_t>(1, profile.size() - 1)});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // With 24 segments a row holds 25 vertices, so i = 1, j = 0 gives the quad base + 25,
            // 26, 51, 50.
            const uint32_t a = base + i * stride + j;
            AddQuad(m, a, a + 1, a + stride + 1, a + stride);
        }
    }
}

// Angle 0 points away from the axis and PI / 2 points up. It gives steps + 1 points, so steps must
// be at least 1. rOffset moves the circle's centre off the axis without changing the normals.
std::vector<ProfilePoint> ArcProfile(float centreY, float radius, int steps, float fromAngle,
                                     float toAngle, float rOffset = 0) {
    std::vector<ProfilePoint> out;
    for (int i = 0; i <= steps; ++i) {
        const float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / steps;
        out.push_back({rOffset + radius * std::cos(a), centreY + radius * std::sin(a), std::cos(a),
                       std::sin(a)});
    }
    return out;
}

}  // namespace

// Gives the centre and half the size: a span from -1 to 3 becomes centre 1, extent 2. An empty
// mesh gives default bounds.
Bounds MeshData::ComputeBounds() const {
    if (positions.empty()) return {};
    Vector3 lo = positions[0], hi = positions[0];
    for (const Vector3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// The transform must be invertible, and other must be a different mesh, since its arrays are read
// while these grow.
void MeshData::Append(const MeshData& other, const Matrix4& transform) {
    const uint32_t base = static_cast<uint32_t>(positions.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Also true for an empty target, which therefore takes on uvs. Vertices without a uv in other
    // get zero, and a target that has positions but no uvs stays without.
    const bool keepUvs = uvs.size() == positions.size();
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vector3(transform * Vector4(other.positions[i], 1)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        if (keepUvs) uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vector2(0));
    }
    // A mirroring transform turns faces inside out; keep them facing outwards.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const uint32_t a = base + other.indices[i];
        uint32_t b = base + other.indices[i + 1], c = base + other.indices[i + 2];
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
}

// Each face gets four vertices of its own, 24 in all, so normals are not shared across the edges.
MeshData MakeBox() {
    MeshData m;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 n = axes[axis] * sign;
            const Vector3 u = axes[(axis + 1) % 3];
            // For the +X face, n = X and u = Y give v = Z, so the corners span Y and Z at x = 0.5.
            const Vector3 v = glm::cross(n, u);
            const Vector3 c = n * 0.5f;
            const uint32_t a = AddVertex(m, c - u * 0.5f - v * 0.5f, n, {0, 0});
            const uint32_t b = AddVertex(m, c + u * 0.5f - v * 0.5f, n, {1, 0});
            const uint32_t d = AddVertex(m, c + u * 0.5f + v * 0.5f, n, {1, 1});
            const uint32_t e = AddVertex(m, c - u * 0.5f + v * 0.5f, n, {0, 1});
            AddQuad(m, a, b, d, e);
        }
    }
    return m;
}

MeshData MakeSphere(int segments, int rings) {
    MeshData m;
    // The half circle runs from the bottom pole to the top one; rings counts the steps between
    // them.
    Lathe(m, ArcProfile(0, 0.5f, rings, -PI / 2, PI / 2), segments);
    return m;
}

MeshData MakeCylinder(int segments) {
    MeshData m;
    // The outline goes from the top centre to the bottom centre. Each rim point appears twice,
    // once with the cap's normal and once with the side's; the empty strip between the two is
    // dropped.
    Lathe(m,
          {{0, 1, 0, 1},
           {0.5f, 1, 0, 1},
           {0.5f, 1, 1, 0},
           {0.5f, -1, 1, 0},
           {0.5f, -1, 0, -1},
           {0, -1, 0, -1}},
          segments);
    return m;
}

MeshData MakeCapsule(int segments, int capRings) {
    MeshData m;
    std::vector<ProfilePoint> profile = ArcProfile(-0.5f, 0.5f, capRings, -PI / 2, 0);
    std::vector<ProfilePoint> top = ArcProfile(0.5f, 0.5f, capRings, 0, PI / 2);
    // The bottom arc ends at radius 0.5, y = -0.5 and the top arc starts at y = 0.5, so the strip
    // joining them is the straight side.
    profile.insert(profile.end(), top.begin(), top.end());
    Lathe(m, profile, segments);
    return m;
}

MeshData MakeCone(int segments) {
    MeshData m;
    // Side normal of a cone of radius 0.5 and height 1: perpendicular to the slant.
    const Vector2 side = glm::normalize(Vector2(1.0f, 0.5f));
    // The tip row keeps the slant's normal for each column instead of pointing up, so the side is
    // shaded evenly to the tip.
    Lathe(m, {{0, 0, 0, -1}, {0.5f, 0, 0, -1}, {0.5f, 0, side.x, side.y}, {0, 1, side.x, side.y}},
          segments);
    return m;
}

MeshData MakePlane(int subdivisions) {
    ANTLINE_ASSERT(subdivisions >= 1, "MakePlane: use at least one subdivision");
    MeshData m;
    const int n = subdivisions;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(z) / n;
            AddVertex(m, {(u - 0.5f) * 10, 0, (v - 0.5f) * 10}, {0, 1, 0}, {u, v});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(n + 1);
    for (uint32_t z = 0; z < static_cast<uint32_t>(n); ++z) {
        for (uint32_t x = 0; x < static_cast<uint32_t>(n); ++x) {
            // With n = 2 the stride is 3, so cell x = 1, z = 1 joins vertices 4, 5, 8 and 7.
            const uint32_t a = z * stride + x;
            AddQuad(m, a, a + 1, a + stride + 1, a + stride);
        }
    }
    return m;
}

MeshData MakeQuad() {
    MeshData m;
    const Vector3 n{0, 0, -1};
    const uint32_t a = AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    const uint32_t b = AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
    const uint32_t c = AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
    const uint32_t d = AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    // In this order the corners would face +Z; the -Z normals make AddTriangle swap them.
    AddQuad(m, a, b, c, d);
    return m;
}

MeshData MakeDisc(int segments) {
    MeshData m;
    Lathe(m, {{0, 0, 0, 1}, {0.5f, 0, 0, 1}}, segments);
    // Lathe's uv is (angle, radius); a disc wants planar uv for textures and blob shadows.
    for (size_t i = 0; i < m.positions.size(); ++i) {
        m.uvs[i] = {m.positions[i].x + 0.5f, m.positions[i].z + 0.5f};
    }
    return m;
}

// The default 0.15 puts the inner edge at radius 0.35; 0.5 closes the hole into a disc.
MeshData MakeRing(float thickness, int segments) {
    ANTLINE_ASSERT(thickness > 0 && thickness <= 0.5f, "MakeRing: use 0 < thickness <= 0.5");
    MeshData m;
    Lathe(m, {{0.5f - thickness, 0, 0, 1}, {0.5f, 0, 0, 1}}, segments);
    return m;
}

MeshData MakeTorus(float thickness, int segments, int tubeSegments) {
    ANTLINE_ASSERT(thickness > 0 && thickness < 1, "MakeTorus: use 0 < thickness < 1");
    MeshData m;
    // The tube's outline is a full circle around radius 0.5, so thickness 0.2 spans radii 0.4 to
    // 0.6. A thickness below 1 keeps the tube off the axis.
    Lathe(m, ArcProfile(0, thickness * 0.5f, tubeSegments, -PI, PI, 0.5f), segments);
    return m;
}

std::vector<Vector3> SmoothPath(const std::vector<Vector3>& points, int samplesPerSegment) {
    ANTLINE_ASSERT(samplesPerSegment >= 1, "SmoothPath: use at least one sample per segment");
    if (points.size() < 3 || samplesPerSegment == 1) return points;
    std::vector<Vector3> out;
    const size_t n = points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // At either end the missing neighbour is replaced by the end point itself.
        const Vector3 p0 = points[i == 0 ? 0 : i - 1], p1 = points[i], p2 = points[i + 1];
        const Vector3 p3 = points[std::min(i + 2, n - 1)];
        // Stops short of t = 1, which is the next segment's first sample. Four points at 5 samples
        // give 3 * 5 + 1 = 16 points.
        for (int s = 0; s < samplesPerSegment; ++s) {
            const float t = static_cast<float>(s) / samplesPerSegment;
            const float t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * ((2.0f * p1) + (-p0 + p2) * t +
                                  (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3));
        }
    }
    // No segment starts at the last point, so it is added here.
    out.push_back(points.back());
    return out;
}

}  // namespace engine
