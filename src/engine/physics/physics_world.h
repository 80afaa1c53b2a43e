#pragma once
// The one physics world of the game, holding the colliders of every loaded scene, over
// Bullet (discrete dynamics, dynamic AABB tree broadphase).
//
// Threads: main thread only. Nothing here locks and nothing runs in the background, so
// the same calls in the same order give the same results to the bit.
//
// Colliders. Each collider has one shape, a pose, a centre offset, a layer, a trigger
// flag, an enabled flag, an opaque `user` value and a body (static, kinematic or
// dynamic). A static object with several colliders simply creates several static
// colliders; a body has exactly one collider. Ids are handed out by CreateCollider and
// die with DestroyCollider; every call that takes an id asserts that it is alive
// (IsAlive) unless it says otherwise.
//
// Who touches whom. A pair of colliders takes part in contacts only when both are
// enabled, the layer matrix lets their layers collide, and they are not both static.
// - If either is a trigger, the pair overlaps or not (trigger events) and nothing is
//   pushed. Kinematic vs static trigger and trigger vs kinematic both count.
// - Otherwise the pair is solid: it only matters when one side is dynamic (it is pushed;
//   collision events). Two solid non-dynamic colliders (an ant on the floor, two ants)
//   cost nothing beyond the broadphase.
//
// Step. `Step(dt)` applies pending MovePosition/MoveRotation calls, advances the
// simulation by exactly dt, then gathers the events of the step: pairs that began or
// stopped touching since the previous step. The caller delivers them after the step.
// Disabling or destroying a collider forgets its pairs without an exit event, so turning
// a collider off and on while it overlaps gives a fresh enter.
//
// Queries (Raycast, RaycastAll, SphereCast, OverlapSphere) see every pose set since the
// last step, use a layer mask (not the layer matrix), skip disabled colliders, and by
// default also hit triggers, as the game's engine does.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/status.h"
#include "engine/math/math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_types.h"

namespace engine {

struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};  // units/s²
};

class PhysicsWorld {
  public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Colliders ----------------------------------------------------------------------
    // Fails (Invalid, nothing created) when the shape, body or material is bad, or a
    // dynamic body is asked for with a mesh shape. Asserts a finite pose and a layer in
    // 0..31.
    Result<ColliderId> CreateCollider(const ColliderDesc& desc);
    // Ignores ids that are none or already destroyed.
    void DestroyCollider(ColliderId id);
    bool IsAlive(ColliderId id) const;
    size_t ColliderCount() const;

    // Teleports the collider (a dynamic body keeps its velocity). Queries see the new pose
    // at once. Cancels a pending MovePosition/MoveRotation.
    void SetPose(ColliderId id, const Pose& pose);
    // The owner's pose; for a dynamic body, as the last step left it.
    Pose GetPose(ColliderId id) const;
    void SetCenter(ColliderId id, const Vector3& center);
    Vector3 GetCenter(ColliderId id) const;
    // Replaces the shape, e.g. a wall mesh that grew. Fails (Invalid, shape kept) on a bad
    // shape or a mesh for a dynamic body. Pairs that still touch afterwards give no new
    // enter.
    Status SetShape(ColliderId id, ColliderShape shape);
    void SetTrigger(ColliderId id, bool isTrigger);
    bool IsTrigger(ColliderId id) const;
    void SetEnabled(ColliderId id, bool enabled);
    bool IsEnabled(ColliderId id) const;
    void SetLayer(ColliderId id, int layer);
    int GetLayer(ColliderId id) const;
    void SetUser(ColliderId id, uint64_t user);
    uint64_t GetUser(ColliderId id) const;
    // Fails (Invalid, material kept) unless friction >= 0 and restitution in [0, 1].
    Status SetMaterial(ColliderId id, float friction, float restitution);

    // --- Bodies -------------------------------------------------------------------------
    // Fails (Invalid, body kept) on mass <= 0 for a dynamic body, damping outside [0, 1],
    // or a dynamic body with a mesh shape. Velocities survive a change between kinematic
    // and dynamic.
    Status SetBody(ColliderId id, const BodySettings& body);
    const BodySettings& GetBody(ColliderId id) const;
    // Moves a kinematic or dynamic body to `position` during the next step: a kinematic
    // body sweeps there and pushes dynamic bodies on its way. The pose reads the old value
    // until that step. Ignored on static colliders.
    void MovePosition(ColliderId id, const Vector3& position);
    void MoveRotation(ColliderId id, const Quaternion& rotation);
    // Dynamic bodies only; ignored otherwise. Force and Acceleration act over the next
    // step and are then cleared.
    void AddForce(ColliderId id, const Vector3& force, ForceMode mode = ForceMode::Force);
    // Units/s and radians/s, world space. Setting is ignored on non-dynamic colliders;
    // reading a kinematic body gives the velocity of its last swept move; static is zero.
    void SetVelocity(ColliderId id, const Vector3& velocity);
    Vector3 GetVelocity(ColliderId id) const;
    void SetAngularVelocity(ColliderId id, const Vector3& velocity);
    Vector3 GetAngularVelocity(ColliderId id) const;
    // The alive dynamic colliders, in the order they became dynamic: whose poses to read
    // back after a step.
    std::span<const ColliderId> DynamicColliders() const;
    // The kinematic colliders that MovePosition/MoveRotation moved in the last step, in
    // the order the moves were asked for: whose poses to read back after it.
    std::span<const ColliderId> MovedKinematicColliders() const;

    // --- World --------------------------------------------------------------------------
    void SetGravity(const Vector3& gravity);
    Vector3 GetGravity() const;
    // Layers in 0..31. A change applies at once: pairs it now forbids end with an exit
    // event at the next step, pairs it now allows may begin at the next step.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    void SetCollisionMatrix(const LayerCollisionMatrix& matrix);
    const LayerCollisionMatrix& CollisionMatrix() const;

    // One fixed step of `dt` seconds (> 0; the engine uses 0.02). Returns this step's
    // events, which stay valid until the next Step; calls made while delivering them do
    // not change them, so a receiver that may have been destroyed meanwhile is checked
    // with IsAlive.
    const PhysicsEvents& Step(float dt);
    const PhysicsEvents& Events() const;

    // --- Queries ------------------------------------------------------------------------
    // `direction` need not be unit length; a zero direction or a maxDistance <= 0 hits
    // nothing. Distances are clamped to MAX_QUERY_DISTANCE. A query that starts inside a
    // collider does not report that collider. Rays pass through mesh triangles seen from
    // behind (a triangle's front is where cross(v1 - v0, v2 - v0) points); sphere casts
    // hit both sides.
    static constexpr float MAX_QUERY_DISTANCE = 10000.0f;

    // The nearest hit.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = MAX_QUERY_DISTANCE,
                                      LayerMask mask = DEFAULT_RAYCAST_LAYERS,
                                      bool hitTriggers = true) const;
    // One hit per collider (its nearest), nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = MAX_QUERY_DISTANCE,
                                       LayerMask mask = DEFAULT_RAYCAST_LAYERS,
                                       bool hitTriggers = true) const;
    // Sweeps a sphere of `radius` (>= 0) from `origin`; the nearest hit. Colliders the
    // sphere already overlaps at its start are not reported.
    std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius,
                                         const Vector3& direction,
                                         float maxDistance = MAX_QUERY_DISTANCE,
                                         LayerMask mask = DEFAULT_RAYCAST_LAYERS,
                                         bool hitTriggers = true) const;
    // The colliders overlapping the sphere, sorted by id.
    std::vector<ColliderId> OverlapSphere(const Vector3& center, float radius,
                                          LayerMask mask = LayerMask::Everything(),
                                          bool hitTriggers = true) const;
    // The world-space box around a collider's shape; an empty box at the pose for a mesh
    // without triangles.
    Bounds GetBounds(ColliderId id) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
