/*
 * Builds a triangle soup as two flat arrays and derives upright wall boxes from segments or
 * rotations. Triangles, boxes and cylinders add fresh vertices through one helper, while indexed
 * meshes and appended soups shift their own indices by the vertex count held beforehand. The soup
 * grows until cleared, and its bounds are computed anew on request. Wall boxes are plain values
 * apart from the soup; building one checks nothing, so validation is a separate call.
 */
#include "engine/nav/nav_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

// Returns the new vertex's index, taken before the push: with 6 floats stored, the next vertex is
// number 2. Equal positions are not merged.
int NavGeometry::AddVertex(const Vector3& v) {
    const int index = static_cast<int>(vertices_.size() / 3);
    vertices_.push_back(v.x);
    vertices_.push_back(v.y);
    vertices_.push_back(v.z);
    return index;
}

void NavGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    indices_.push_back(AddVertex(a));
    indices_.push_back(AddVertex(b));
    indices_.push_back(AddVertex(c));
}

void NavGeometry::AddMesh(const std::vector<Vector3>& vertices,
                          const std::vector<std::uint32_t>& indices, const Matrix4& transform) {
    ANTLINE_ASSERT(indices.size() % 3 == 0,
                   "NavGeometry::AddMesh: pass three indices per triangle");
    // Must be read before the vertices go in. With 10 vertices already stored, the mesh's index 2
    // becomes 12.
    const int base = static_cast<int>(vertices_.size() / 3);
    // The w of the product is dropped without a divide, so the transform must be affine.
    for (const Vector3& v : vertices) AddVertex(Vector3(transform * Vector4(v, 1.0f)));
    for (std::uint32_t i : indices) {
        ANTLINE_ASSERT(i < vertices.size(),
                       "NavGeometry::AddMesh: an index points past the vertex list");
        indices_.push_back(base + static_cast<int>(i));
    }
}

void NavGeometry::AddBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& rotation) {
    Vector3 corners[8];
    // Bit 0 of i picks the x sign, bit 1 y and bit 2 z: corner 5 (binary 101) is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local((i & 1) ? halfExtents.x : -halfExtents.x,
                            (i & 2) ? halfExtents.y : -halfExtents.y,
                            (i & 4) ? halfExtents.z : -halfExtents.z);
        corners[i] = center + rotation * local;
    }
    // Two triangles per face, corners indexed by their (x, y, z) sign bits, wound so that
    // cross(b - a, c - a) points out of the box.
    static constexpr int kFaces[6][4] = {
        {0, 4, 6, 2}, {1, 3, 7, 5},  // -x, +x
        {0, 1, 5, 4}, {2, 6, 7, 3},  // -y, +y
        {0, 2, 3, 1}, {4, 5, 7, 6},  // -z, +z
    };
    // Both triangles keep the quad's corner order around the shared f[0]-f[2] diagonal, so they
    // face the same way.
    for (const auto& f : kFaces) {
        AddTriangle(corners[f[0]], corners[f[1]], corners[f[2]]);
        AddTriangle(corners[f[0]], corners[f[2]], corners[f[3]]);
    }
}

void NavGeometry::AddBox(const Vector3& center, const Vector3& halfExtents, float yaw) {
    AddBox(center, halfExtents, glm::angleAxis(yaw, kUp));
}

void NavGeometry::AddCylinder(const Vector3& baseCenter, float radius, float height, int segments) {
    ANTLINE_ASSERT(segments >= 3, "NavGeometry::AddCylinder: use at least 3 segments");
    const Vector3 top = baseCenter + Vector3(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector3 d0(std::cos(a0) * radius, 0, std::sin(a0) * radius);
        const Vector3 d1(std::cos(a1) * radius, 0, std::sin(a1) * radius);
        // Growing angles turn +X towards +Z, so centre, d0, d1 faces down; the top cap swaps d0
        // and d1 to face up.
        AddTriangle(baseCenter, baseCenter + d0, baseCenter + d1);
        AddTriangle(top, top + d1, top + d0);
        AddTriangle(baseCenter + d0, baseCenter + d1, top + d1);
        AddTriangle(baseCenter + d0, top + d1, top + d0);
    }
}

void NavGeometry::Append(const NavGeometry& other) {
    const int base = static_cast<int>(vertices_.size() / 3);
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (int i : other.indices_) indices_.push_back(base + i);
}

void NavGeometry::Clear() {
    vertices_.clear();
    indices_.clear();
}

Bounds NavGeometry::bounds() const {
    // Tests vertices, not triangles: a mesh added without indices still has bounds although
    // empty() is true.
    if (vertices_.empty()) return {};
    Vector3 lo(vertices_[0], vertices_[1], vertices_[2]);
    Vector3 hi = lo;
    for (std::size_t i = 0; i < vertices_.size(); i += 3) {
        const Vector3 v(vertices_[i], vertices_[i + 1], vertices_[i + 2]);
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Centre and half size: corners (0, 0, 0) and (4, 2, 6) give (2, 1, 3) for both.
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Length is measured on the ground plane, so a height difference between the ends does not tilt or
// lengthen the box. From (0, 0, 0) to (0, 0, -4) with width 0.2 and height 1, yaw is pi/2, the
// centre (0, 0.5, -2) and the half extents (2.1, 0.5, 0.1).
NavWallBox NavWallBox::FromSegment(const Vector3& a, const Vector3& b, float width, float height) {
    const Vector3 d(b.x - a.x, 0.0f, b.z - a.z);
    const float length = glm::length(d);
    NavWallBox box;
    // z is negated because a positive yaw turns +X towards -Z. Coinciding ends have no direction
    // and get yaw 0, leaving a square post of the wall's width.
    box.yaw = length > 1e-6f ? std::atan2(-d.z, d.x) : 0.0f;
    const float base = std::min(a.y, b.y);
    box.center = Vector3((a.x + b.x) * 0.5f, base + height * 0.5f, (a.z + b.z) * 0.5f);
    box.halfExtents = Vector3(length * 0.5f + width * 0.5f, height * 0.5f, width * 0.5f);
    return box;
}

NavWallBox NavWallBox::FromRotation(const Vector3& center, const Vector3& halfExtents,
                                    const Quaternion& rotation) {
    const Vector3 x = rotation * kRight;
    NavWallBox box;
    box.center = center;
    box.halfExtents = halfExtents;
    // Pitch shortens the ground projection of x but scales both arguments alike, so no normalising
    // is needed. The half extents are not refitted to the lost tilt.
    box.yaw = std::atan2(-x.z, x.x);
    return box;
}

Status NavWallBox::Validate() const {
    auto finite = [](const Vector3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    if (!finite(center))
        return Status::Error(StatusCode::Invalid, "NavWallBox: centre is not finite");
    if (!finite(halfExtents) || !std::isfinite(yaw))
        return Status::Error(StatusCode::Invalid, "NavWallBox: half extents or yaw not finite");
    // Comes after the finite checks because NaN <= 0 is false and would pass here.
    if (halfExtents.x <= 0 || halfExtents.y <= 0 || halfExtents.z <= 0)
        return Status::Error(
            StatusCode::Invalid,
            "NavWallBox: half extents must be positive, got (" + std::to_string(halfExtents.x) +
                ", " + std::to_string(halfExtents.y) + ", " + std::to_string(halfExtents.z) + ")");
    return Status::Ok();
}

}  // namespace engine
