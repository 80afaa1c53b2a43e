#pragma once
// Inside of PhysicsWorld: Bullet objects per collider and the world's bookkeeping.
// Included only by the physics sources; nothing outside src/engine/physics sees Bullet.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine {

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

// One collider and the Bullet objects built from it. Members are declared so that the
// object dies before its shape and the shape before the mesh it reads.
struct ColliderSlot {
    uint32_t index = 0;
    uint32_t generation = 1;  // the live id's generation, or the next one when free
    bool alive = false;

    ColliderShape shape;              // a mesh's arrays are read in place by meshInterface
    bool meshWindingFlipped = false;  // the mesh's triangles are stored reversed
    Pose pose;
    Vector3 center{0.0f};
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;
    uint64_t user = 0;
    BodySettings body;
    float friction = 0.6f;
    float restitution = 0.0f;

    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody unless static; none for
                                                // a mesh without triangles
    Vector3 builtScale{1.0f};                   // pose.scale the shape was built for
    bool inWorld = false;

    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    bool moveQueued = false;

    ColliderId Id() const { return {index, generation}; }
    bool IsStatic() const { return body.type == BodyType::Static; }
    bool IsDynamic() const { return body.type == BodyType::Dynamic; }
    btRigidBody* Body() const { return object ? btRigidBody::upcast(object.get()) : nullptr; }
};

inline ColliderSlot* SlotOf(const btCollisionObject* object) {
    return object ? static_cast<ColliderSlot*>(object->getUserPointer()) : nullptr;
}

// Whether two colliders can touch at all (see the rules in physics_world.h).
bool ShouldPair(const ColliderSlot& a, const ColliderSlot& b, const LayerCollisionMatrix& m);

class PairFilter : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const LayerCollisionMatrix* matrix) : matrix_(matrix) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

  private:
    const LayerCollisionMatrix* matrix_;
};

// A touching pair with a < b.
struct TouchingPair {
    ColliderId a;
    ColliderId b;
    auto operator<=>(const TouchingPair&) const = default;
};

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& settings);
    ~Impl();

    ColliderSlot& Get(ColliderId id);
    const ColliderSlot& Get(ColliderId id) const;
    bool IsAlive(ColliderId id) const;

    // Bullet side of a slot.
    btTransform ShapeTransform(const ColliderSlot& slot) const;
    // New shape and object from the slot's fields, into the world when enabled.
    void Rebuild(ColliderSlot& slot);
    void AddToWorld(ColliderSlot& slot);
    void RemoveFromWorld(ColliderSlot& slot);
    // Takes the slot out of the broadphase and back in, so its pairs are sorted again.
    void Refilter(ColliderSlot& slot);
    void RefilterAll();
    void ApplyTransform(ColliderSlot& slot, bool teleport);
    void ForgetPairs(ColliderId id);
    void ApplyPendingMoves();
    void ReadBackDynamicBodies();
    void GatherEvents();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    LayerCollisionMatrix matrix;
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderSlot>> slots;
    std::vector<uint32_t> freeSlots;  // reused last-freed first
    std::vector<ColliderId> dynamicIds;
    std::vector<ColliderId> pendingMoves;
    std::vector<ColliderId> movedKinematics;  // kinematic bodies the last step moved

    // Pairs touching at the end of the last step, sorted.
    std::vector<TouchingPair> touchingTriggers;
    std::vector<TouchingPair> touchingSolids;
    std::vector<TouchingPair> scratchTriggers;
    std::vector<TouchingPair> scratchSolids;
    PhysicsEvents events;
};

}  // namespace engine
