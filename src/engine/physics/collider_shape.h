#pragma once
// Collider shapes as plain values, in the collider's local space before its scale.
// Main thread only, like the rest of the physics layer.

#include <cstdint>
#include <variant>
#include <vector>

#include "engine/core/status.h"
#include "engine/math/math.h"

namespace engine {

struct BoxShape {
    Vector3 halfExtents{0.5f};  // units, each >= 0
};

struct SphereShape {
    float radius = 0.5f;  // units, >= 0
};

// A cylinder with hemispherical ends along one local axis. `height` is the whole length,
// caps included, so a height below 2 × radius is a sphere.
struct CapsuleShape {
    float radius = 0.5f;  // units, >= 0
    float height = 2.0f;  // units, >= 0
    int axis = 1;         // 0 = X, 1 = Y, 2 = Z
};

// A triangle soup. Static and kinematic colliders only: a dynamic body needs a convex
// shape. A mesh without triangles is allowed (a wall that has no geometry yet) and then
// takes part in nothing until it gets some.
struct MeshShape {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;  // three per triangle, each < vertices.size()
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape>;

// Ok, or Invalid with the field that is wrong (negative or non-finite sizes, an axis
// outside 0..2, an index count not a multiple of 3, an index past the vertices, a
// non-finite vertex).
Status ValidateShape(const ColliderShape& shape);

}  // namespace engine
