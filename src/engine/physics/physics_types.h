#pragma once
// Plain records of the physics layer: collider ids, poses, body settings, the collider
// description, query hits and contact events. Main thread only.

#include <compare>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/collider_shape.h"

namespace engine {

// A generational handle to a collider of one PhysicsWorld: slot index + generation.
// A default id (generation 0) is none; an id stays unequal to every later collider that
// reuses its slot. Ids order by index, then generation; that order is the order of
// contact events.
struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool IsValid() const { return generation != 0; }
    // One 64-bit value per id, for maps and hashing.
    constexpr uint64_t Key() const { return (uint64_t(generation) << 32) | index; }
    constexpr auto operator<=>(const ColliderId&) const = default;
};

// Where a collider's owner stands in the world. The shape is scaled by `scale` (per axis;
// spheres take the largest axis, capsules the largest of the two across their axis),
// rotated, then moved to `position`.
struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};  // unit length
    Vector3 scale{1.0f};
};

enum class BodyType : uint8_t {
    Static,     // no body: moved only by SetPose, never by the simulation
    Kinematic,  // moved by SetPose (teleport) or MovePosition/MoveRotation (swept, pushes)
    Dynamic,    // moved by the simulation: gravity, forces, contacts
};

struct BodySettings {
    BodyType type = BodyType::Static;
    float mass = 1.0f;             // kg, > 0; used by dynamic bodies only
    bool useGravity = true;        // dynamic bodies only
    float linearDamping = 0.0f;    // per second, [0, 1]
    float angularDamping = 0.05f;  // per second, [0, 1]
};

// How AddForce reads its vector.
enum class ForceMode : uint8_t {
    Force,           // newtons, applied over the next step (mass-dependent)
    Acceleration,    // units/s², applied over the next step (mass-independent)
    Impulse,         // newton-seconds, at once (mass-dependent)
    VelocityChange,  // units/s, at once (mass-independent)
};

struct ColliderDesc {
    ColliderShape shape = BoxShape{};
    Pose pose;
    Vector3 center{0.0f};  // shape offset in the owner's local space (scaled by pose.scale)
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;      // 0..31
    uint64_t user = 0;  // opaque to physics; handed back in hits and events
    BodySettings body;
    float friction = 0.6f;     // >= 0, multiplied with the other collider's
    float restitution = 0.0f;  // [0, 1]
};

// A query's hit. `distance` is how far the ray (or the sphere's centre) travelled.
struct RaycastHit {
    Vector3 point{0.0f};   // on the hit collider's surface, world space
    Vector3 normal{0.0f};  // unit, facing back towards the query
    float distance = 0.0f;
    ColliderId collider;
    uint64_t user = 0;
};

// One pair of colliders that began (or ended) touching. Always a < b.
struct ContactEvent {
    ColliderId a;
    ColliderId b;
    uint64_t userA = 0;
    uint64_t userB = 0;
    bool operator==(const ContactEvent&) const = default;
};

// The events of the last step, each list sorted by (a, b).
struct PhysicsEvents {
    // Pairs where at least one side is a trigger: began / stopped overlapping.
    std::vector<ContactEvent> triggerEnters;
    std::vector<ContactEvent> triggerExits;
    // Solid pairs with at least one dynamic body: began / stopped touching.
    std::vector<ContactEvent> collisionEnters;
    std::vector<ContactEvent> collisionExits;
};

}  // namespace engine

template <>
struct std::hash<engine::ColliderId> {
    size_t operator()(const engine::ColliderId& id) const noexcept {
        return std::hash<uint64_t>()(id.Key());
    }
};
