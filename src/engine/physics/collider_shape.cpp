/*
 * Checks collider shapes before they are used. ValidateShape picks the Check overload for the
 * shape the variant holds, and each overload returns at the first bad field with a message naming
 * it and, for numeric fields, its value.
 */
#include "engine/physics/collider_shape.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

// The finite test turns away NaN and infinity; zero passes, so flat boxes and point spheres are
// valid.
bool IsSize(float v) {
    return std::isfinite(v) && v >= 0.0f;
}

Status Bad(const std::string& what) {
    return Status::Error(StatusCode::Invalid, what);
}

Status Check(const BoxShape& box) {
    for (int i = 0; i < 3; ++i) {
        if (!IsSize(box.halfExtents[i])) {
            return Bad("box halfExtents must be finite and >= 0, got " +
                       std::to_string(box.halfExtents[i]) + " on axis " + std::to_string(i));
        }
    }
    return Status::Ok();
}

Status Check(const SphereShape& sphere) {
    if (!IsSize(sphere.radius)) {
        return Bad("sphere radius must be finite and >= 0, got " + std::to_string(sphere.radius));
    }
    return Status::Ok();
}

Status Check(const CapsuleShape& capsule) {
    if (!IsSize(capsule.radius)) {
        return Bad("capsule radius must be finite and >= 0, got " + std::to_string(capsule.radius));
    }
    if (!IsSize(capsule.height)) {
        return Bad("capsule height must be finite and >= 0, got " + std::to_string(capsule.height));
    }
    if (capsule.axis < 0 || capsule.axis > 2) {
        return Bad("capsule axis must be 0 (X), 1 (Y) or 2 (Z), got " +
                   std::to_string(capsule.axis));
    }
    return Status::Ok();
}

// Empty vertex and index lists pass, since 0 is a multiple of 3 and both loops are skipped.
Status Check(const MeshShape& mesh) {
    if (mesh.indices.size() % 3 != 0) {
        return Bad("mesh index count must be a multiple of 3, got " +
                   std::to_string(mesh.indices.size()));
    }
    for (size_t i = 0; i < mesh.indices.size(); ++i) {
        // Indices are unsigned, so only the upper end needs a test: with 3 vertices, index 2
        // passes and 3 fails.
        if (mesh.indices[i] >= mesh.vertices.size()) {
            return Bad("mesh index " + std::to_string(i) + " is " +
                       std::to_string(mesh.indices[i]) + " but there are only " +
                       std::to_string(mesh.vertices.size()) + " vertices");
        }
    }
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& v = mesh.vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return Bad("mesh vertex " + std::to_string(i) + " is not finite");
        }
    }
    return Status::Ok();
}

}  // namespace

Status ValidateShape(const ColliderShape& shape) {
    // The generic lambda is compiled for every alternative, so a new shape type in ColliderShape
    // needs its own Check overload before this builds.
    return std::visit([](const auto& s) { return Check(s); }, shape);
}

}  // namespace engine
