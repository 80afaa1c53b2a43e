#pragma once
// Input of the navigation bake: a triangle soup in world space, gathered by the caller
// (the ground pieces, static obstacles), and the wall boxes that the player's strokes add
// at run time.
//
// Units are world units, +Y up. Rotations follow the engine's math types: a yaw is radians
// about +Y, the same turn as glm::angleAxis(yaw, kUp), so yaw 0 keeps a box's local +X on
// world +X and yaw pi/2 turns local +X onto world -Z.
//
// Main thread only, like the rest of engine/nav.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/status.h"
#include "engine/math/math.h"

namespace engine {

// A triangle soup. A triangle's front is the side cross(b - a, c - a) points to (the
// front face of the editor's meshes; the boxes and cylinders added here face outwards).
// Only triangles whose front faces up within the slope limit are walkable; the others
// still block. Recast rasterises surfaces, not solids, so the downward bottom of a floor
// box must face down or the space under the floor would become walkable too.
// Empty until filled.
class NavGeometry {
  public:
    // One triangle. Every Add* call appends; nothing is ever merged or removed.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);

    // An indexed triangle mesh, each vertex transformed by `transform` (a model matrix).
    // Asserts that every index is in range and that the count is a multiple of three.
    void AddMesh(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& indices,
                 const Matrix4& transform = Matrix4(1.0f));

    // A box: centre, half extents along its own axes, any rotation. 12 triangles.
    void AddBox(const Vector3& center, const Vector3& halfExtents,
                const Quaternion& rotation = Quaternion(1, 0, 0, 0));
    // The same box turned about +Y only.
    void AddBox(const Vector3& center, const Vector3& halfExtents, float yaw);

    // An upright cylinder standing on `baseCenter`, as a prism of `segments` sides
    // (at least 3; the prism's corners lie on the circle).
    void AddCylinder(const Vector3& baseCenter, float radius, float height, int segments = 16);

    // Appends every triangle of `other`.
    void Append(const NavGeometry& other);

    void Clear();

    bool empty() const { return indices_.empty(); }
    std::size_t TriangleCount() const { return indices_.size() / 3; }
    // Flat x, y, z per vertex; three indices per triangle.
    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // Axis-aligned bounds of every vertex; zero-size at the origin when empty.
    Bounds bounds() const;

  private:
    int AddVertex(const Vector3& v);

    std::vector<float> vertices_;
    std::vector<int> indices_;
};

// A wall segment as the navigation sees it: an upright box turned about +Y. The surface
// keeps agents off the box by their radius, exactly as it does for baked geometry.
struct NavWallBox {
    Vector3 center{0.0f};
    Vector3 halfExtents{0.25f, 0.25f, 0.1f};  // along the box's own x (length), y, z (width)
    float yaw = 0.0f;                         // radians about +Y

    // The wall from `a` to `b` on the ground: `width` across, `height` tall, standing on
    // the lower of a.y and b.y. The box reaches width/2 past each end so that the boxes of
    // consecutive points of one stroke overlap at their joint and leave no gap there.
    static NavWallBox FromSegment(const Vector3& a, const Vector3& b, float width, float height);
    // Keeps only the yaw of `rotation` (its turn of local +X about +Y): walls stand upright.
    static NavWallBox FromRotation(const Vector3& center, const Vector3& halfExtents,
                                   const Quaternion& rotation);

    // Ok when every value is finite and the half extents are positive; otherwise an
    // Invalid status that names the field.
    Status Validate() const;
};

}  // namespace engine
