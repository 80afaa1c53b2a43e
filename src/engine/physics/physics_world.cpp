/*
 * Keeps a slot for each collider holding the settings the caller gave, and builds Bullet's shape
 * and collision object from them. Setters check their input, store it in the slot, then take the
 * cheapest route that brings Bullet into line: patch the object, move it, re-add it to the world,
 * or rebuild it. Rebuild is the one place where objects are made, and it reads nothing but the
 * slot, so the slot must be updated first. Objects point back to their slots, and ids carry a
 * generation so that a reused slot is not mistaken for its former collider.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Returns the unit quaternion that Pose promises, e.g. (2, 0, 0, 0) becomes (1, 0, 0, 0). The
// length test covers all four components at once, since a NaN or infinity in one makes the length
// non-finite; the lower bound keeps the division from blowing up.
Quaternion CheckedRotation(const Quaternion& q) {
    const float length = glm::length(q);
    ANTLINE_ASSERT(std::isfinite(length) && length > 1e-6f,
                   "a rotation must be a finite, non-zero quaternion: fix the NaN or zero "
                   "rotation before handing it to physics");
    return q / length;
}

Pose CheckedPose(const Pose& pose) {
    ANTLINE_ASSERT(IsFinite(pose.position) && IsFinite(pose.scale),
                   "a pose must have a finite position and scale: fix the NaN or infinite "
                   "value before handing it to physics");
    Pose p = pose;
    p.rotation = CheckedRotation(pose.rotation);
    return p;
}

void CheckLayer(int layer) {
    ANTLINE_ASSERT(layer >= 0 && layer < LAYER_COUNT,
                   "layers are 0..31: map the layer name with Layers::NameToLayer and check "
                   "for -1 first");
}

Status Bad(const std::string& what) {
    return Status::Error(StatusCode::Invalid, what);
}

// Refuses what Bullet could not simulate. Mass matters for a dynamic body only, so a static one
// with mass 0 passes, while damping is checked for every type. The mesh rule is Bullet's: its
// triangle tree shape has no usable inertia and is meant for bodies that the simulation does not
// move.
Status CheckBody(const BodySettings& body, const ColliderShape& shape) {
    if (body.type == BodyType::Dynamic) {
        // The isfinite test is needed beside the range test: every comparison with NaN is false,
        // so NaN would get past `mass <= 0` alone. The damping and material checks do the same.
        if (!std::isfinite(body.mass) || body.mass <= 0.0f) {
            return Bad("a dynamic body needs a finite mass > 0, got " + std::to_string(body.mass));
        }
        if (std::holds_alternative<MeshShape>(shape)) {
            return Bad(
                "a mesh collider cannot be a dynamic body: use a box, sphere or capsule, "
                "or make the body kinematic");
        }
    }
    for (float damping : {body.linearDamping, body.angularDamping}) {
        if (!std::isfinite(damping) || damping < 0.0f || damping > 1.0f) {
            return Bad("body damping must be in [0, 1], got " + std::to_string(damping));
        }
    }
    return Status::Ok();
}

Status CheckMaterial(float friction, float restitution) {
    if (!std::isfinite(friction) || friction < 0.0f) {
        return Bad("friction must be finite and >= 0, got " + std::to_string(friction));
    }
    if (!std::isfinite(restitution) || restitution < 0.0f || restitution > 1.0f) {
        return Bad("restitution must be in [0, 1], got " + std::to_string(restitution));
    }
    return Status::Ok();
}

// Builds the Bullet shape with the pose's scale baked in, because a Bullet transform carries no
// scale. Returns null for a mesh without triangles. For a mesh it also fills slot.meshInterface
// and may reorder the slot's own indices, which is why the slot is passed as non-const.
std::unique_ptr<btCollisionShape> MakeShape(ColliderSlot& slot) {
    // Convex shapes are symmetric about their centre, so a mirroring scale gives the same shape as
    // its absolute value, and Bullet needs positive sizes.
    const Vector3 s = glm::abs(slot.pose.scale);
    struct Maker {
        ColliderSlot& slot;
        Vector3 s;
        std::unique_ptr<btCollisionShape> operator()(const BoxShape& box) const {
            return std::make_unique<btBoxShape>(ToBt(box.halfExtents * s));
        }
        std::unique_ptr<btCollisionShape> operator()(const SphereShape& sphere) const {
            return std::make_unique<btSphereShape>(sphere.radius * std::max({s.x, s.y, s.z}));
        }
        std::unique_ptr<btCollisionShape> operator()(const CapsuleShape& capsule) const {
            const int a = capsule.axis;
            // The other two axes are found by wrapping round, e.g. a = 1 gives 2 and 0. With
            // radius 0.5, height 2, axis 1 and scale (1, 2, 3), the radius is 0.5 * 3 = 1.5 and
            // the straight part 2 * 2 - 3 = 1, 4 tall in all. With scale (1, 1, 3) the straight
            // part would be -1, so it is held at 0 and the capsule becomes a sphere.
            const float radius = capsule.radius * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            // Bullet's height is the straight part between the caps.
            const float straight = std::max(0.0f, capsule.height * s[a] - 2.0f * radius);
            if (a == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
            if (a == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
            return std::make_unique<btCapsuleShape>(radius, straight);
        }
        std::unique_ptr<btCollisionShape> operator()(MeshShape& mesh) const {
            if (mesh.indices.empty()) return nullptr;
            // A mirroring scale turns the winding inside out; swap it back so the side
            // that faced up still faces up (rays skip back faces).
            const Vector3& scale = slot.pose.scale;
            // An odd number of negative axes mirrors: (-1, 1, 1) has product -1, while (-1, -1, 1)
            // has product 1 and is a plain half turn.
            const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
            // The swap is done in place, so the flag records the state the indices are in now.
            // Scale -1 turns triangle (0, 1, 2) into (0, 2, 1); a rebuild at -2 leaves it, and one
            // at +1 swaps it back. New indices must come with the flag reset to false.
            if (mirrored != slot.meshWindingFlipped) {
                for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                    std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
                }
                slot.meshWindingFlipped = mirrored;
            }
            // Bullet reads the vectors as raw arrays of three scalars and of int, so the layouts
            // must match exactly.
            static_assert(sizeof(Vector3) == 3 * sizeof(btScalar) &&
                          sizeof(uint32_t) == sizeof(int));
            // Bullet keeps pointers into these arrays and does not copy them. They must stay in
            // place and unchanged for as long as the shape is in use, and there must be at least
            // one vertex when there are indices.
            slot.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
                int(mesh.indices.size() / 3), reinterpret_cast<int*>(mesh.indices.data()),
                int(3 * sizeof(int)), int(mesh.vertices.size()), &mesh.vertices[0].x,
                int(sizeof(Vector3)));
            // Unlike the convex shapes, a mesh keeps the sign of its scale: it mirrors.
            slot.meshInterface->setScaling(ToBt(scale));
            // Walls are rebuilt as they grow; the plain tree builds about twice as fast as
            // the quantized one and queries just as fast at this game's sizes.
            return std::make_unique<btBvhTriangleMeshShape>(slot.meshInterface.get(), false, true);
        }
    };
    return std::visit(Maker{slot, s}, slot.shape);
}

}  // namespace

// --- Impl: Bullet side of the slots ---------------------------------------------------

PhysicsWorld::Impl::Impl(const PhysicsSettings& settings)
    : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config), filter(&matrix) {
    // The filter holds a pointer to the matrix, so it sees later changes. Bullet asks it only when
    // a pair is about to form, however, so pairs already formed need Refilter.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // SetPose and the post-step read-back keep every AABB current; Bullet need not redo
    // the static ones each step.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(settings.gravity));
}

PhysicsWorld::Impl::~Impl() {
    // The world must let go of the objects before they are freed.
    for (auto& slot : slots) RemoveFromWorld(*slot);
}

ColliderSlot& PhysicsWorld::Impl::Get(ColliderId id) {
    ANTLINE_ASSERT(IsAlive(id),
                   "this collider id is none or was destroyed: check IsAlive first, or drop "
                   "the id when its collider is destroyed");
    return *slots[id.index];
}

const ColliderSlot& PhysicsWorld::Impl::Get(ColliderId id) const {
    return const_cast<Impl*>(this)->Get(id);
}

// The index is tested before it is used, so ids from nowhere are harmless. The generation tells an
// old id from the slot's next user: after {3, 1} is destroyed, slot 3 has generation 2. The alive
// flag is needed as well, because a free slot already carries the generation of its next collider.
bool PhysicsWorld::Impl::IsAlive(ColliderId id) const {
    return id.IsValid() && id.index < slots.size() && slots[id.index]->alive &&
           slots[id.index]->generation == id.generation;
}

// The centre is scaled, then rotated, then moved. With position (10, 0, 0), a 90 degree turn about
// +y, scale 2 and centre (1, 0, 0), the offset becomes (2, 0, 0), then (0, 0, -2), and the shape
// sits at (10, 0, -2). The signed scale is used here, so a mirrored owner also mirrors the offset.
btTransform PhysicsWorld::Impl::ShapeTransform(const ColliderSlot& slot) const {
    const Pose& p = slot.pose;
    return btTransform(ToBt(p.rotation), ToBt(p.position + p.rotation * (p.scale * slot.center)));
}

// Makes the Bullet side afresh from the slot, for changes that a live object cannot take: shape,
// scale or body. Velocities are read before the old object goes and handed to a new dynamic body;
// a slot that had no body starts at rest. The touching lists are left alone, so a pair that is in
// contact before and after remains known as touching.
void PhysicsWorld::Impl::Rebuild(ColliderSlot& slot) {
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    if (btRigidBody* old = slot.Body()) {
        linear = old->getLinearVelocity();
        angular = old->getAngularVelocity();
    }
    // Torn down from the user to the used: the world points at the object, the object at the
    // shape, and a mesh shape at its interface.
    RemoveFromWorld(slot);
    slot.object.reset();
    slot.btShape.reset();
    slot.meshInterface.reset();

    slot.btShape = MakeShape(slot);
    // Recorded even when no shape comes out, so that SetPose does not rebuild an empty mesh on
    // every call.
    slot.builtScale = slot.pose.scale;
    // A mesh without triangles is a valid collider with no Bullet object, so code elsewhere must
    // test slot.object before using it.
    if (!slot.btShape) return;

    const btTransform transform = ShapeTransform(slot);
    int flags = slot.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (slot.IsStatic()) {
        slot.object = std::make_unique<btCollisionObject>();
        slot.object->setCollisionShape(slot.btShape.get());
        slot.object->setWorldTransform(transform);
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else {
        // Zero mass is how Bullet marks a body that forces and contacts cannot move.
        const float mass = slot.IsDynamic() ? slot.body.mass : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (slot.IsDynamic()) slot.btShape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, slot.btShape.get(), inertia);
        info.m_startWorldTransform = transform;
        info.m_linearDamping = slot.body.linearDamping;
        info.m_angularDamping = slot.body.angularDamping;
        auto body = std::make_unique<btRigidBody>(info);
        if (slot.IsDynamic()) {
            if (!slot.body.useGravity) {
                // The flag must be set before AddToWorld, because addRigidBody gives the world's
                // gravity to every dynamic body that lacks it.
                body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
                body->setGravity(btVector3(0, 0, 0));
            }
            body->setLinearVelocity(linear);
            body->setAngularVelocity(angular);
        } else {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        // Bodies never sleep: there are few of them, and a sleeping body would miss a
        // floor being disabled under it.
        body->setActivationState(DISABLE_DEACTIVATION);
        slot.object = std::move(body);
    }
    // Replaces the flags as a whole: Bullet marks a zero-mass body as static when it is
    // constructed, and a kinematic one must lose that mark. This has to precede AddToWorld, since
    // addRigidBody sorts bodies by these flags.
    slot.object->setCollisionFlags(flags);
    // Leads from a Bullet object back to its collider. The pointer stays good while the slot list
    // grows, because each slot is allocated on its own.
    slot.object->setUserPointer(&slot);
    slot.object->setFriction(slot.friction);
    slot.object->setRestitution(slot.restitution);
    AddToWorld(slot);
}

// Does nothing for a collider that is already in, disabled or without an object, so callers need
// not check first.
void PhysicsWorld::Impl::AddToWorld(ColliderSlot& slot) {
    if (slot.inWorld || !slot.enabled || !slot.object) return;
    if (btRigidBody* body = slot.Body()) {
        world.addRigidBody(body);
    } else {
        world.addCollisionObject(slot.object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // As Bullet does for static bodies: a pair of a static and a sleeping object is
        // not re-tested (our bodies never sleep, so this only spares static pairs).
        slot.object->setActivationState(ISLAND_SLEEPING);
    }
    slot.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(ColliderSlot& slot) {
    if (!slot.inWorld) return;
    world.removeCollisionObject(slot.object.get());
    slot.inWorld = false;
}

// Taking the object out drops its broadphase pairs, and adding it back makes Bullet ask the filter
// about each one again. Needed after a change to anything the filter decides by. The object itself
// survives, and with it the velocity.
void PhysicsWorld::Impl::Refilter(ColliderSlot& slot) {
    if (!slot.inWorld) return;
    RemoveFromWorld(slot);
    AddToWorld(slot);
}

void PhysicsWorld::Impl::RefilterAll() {
    for (auto& slot : slots) Refilter(*slot);
}

// Moves the existing object to the slot's pose and centre without a rebuild, so the shape must
// already have the right scale. `teleport` makes a difference for kinematic bodies only.
void PhysicsWorld::Impl::ApplyTransform(ColliderSlot& slot, bool teleport) {
    if (!slot.object) return;
    const btTransform transform = ShapeTransform(slot);
    if (btRigidBody* body = slot.Body()) {
        if (slot.IsDynamic()) {
            // Unlike setWorldTransform, this also moves the interpolation pose and recomputes the
            // world-space inertia for the new rotation.
            body->setCenterOfMassTransform(transform);
        } else {
            // Bullet derives a kinematic body's velocity from the previous step's pose to
            // this one, which is what pushes dynamic bodies; a teleport moves both poses.
            body->setWorldTransform(transform);
            if (teleport) body->setInterpolationWorldTransform(transform);
        }
    } else {
        slot.object->setWorldTransform(transform);
    }
    // Lets queries see the new place before the next step. An object outside the world has no
    // broadphase entry to update; it gets a fresh box when it is added.
    if (slot.inWorld) world.updateSingleAabb(slot.object.get());
}

// The id can be on either side, since a pair is ordered by id and not by role. With the pair gone
// from these lists, no exit is reported for it, and a later touch counts as new.
void PhysicsWorld::Impl::ForgetPairs(ColliderId id) {
    auto involves = [id](const TouchingPair& p) { return p.a == id || p.b == id; };
    std::erase_if(touchingTriggers, involves);
    std::erase_if(touchingSolids, involves);
}

// --- Colliders -------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : impl_(std::make_unique<Impl>(settings)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
PhysicsWorld::~PhysicsWorld() = default;

// Every check comes before a slot is taken, so a refused description changes nothing. Freed slots
// are reused last in, first out: with freeSlots {0, 2} the new collider gets slot 2. A reused slot
// keeps its index and its already raised generation.
Result<ColliderId> PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
    CheckLayer(desc.layer);
    const Pose pose = CheckedPose(desc.pose);
    ANTLINE_ASSERT(IsFinite(desc.center), "a collider centre must be finite");
    if (Status s = ValidateShape(desc.shape); !s) return s;
    if (Status s = CheckBody(desc.body, desc.shape); !s) return s;
    if (Status s = CheckMaterial(desc.friction, desc.restitution); !s) return s;

    Impl& w = *impl_;
    uint32_t index;
    if (!w.freeSlots.empty()) {
        index = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        index = uint32_t(w.slots.size());
        w.slots.push_back(std::make_unique<ColliderSlot>());
        w.slots.back()->index = index;
    }
    ColliderSlot& slot = *w.slots[index];
    slot.alive = true;
    slot.shape = desc.shape;
    slot.meshWindingFlipped = false;
    slot.pose = pose;
    slot.center = desc.center;
    slot.isTrigger = desc.isTrigger;
    slot.enabled = desc.enabled;
    slot.layer = desc.layer;
    slot.user = desc.user;
    slot.body = desc.body;
    slot.friction = desc.friction;
    slot.restitution = desc.restitution;
    w.Rebuild(slot);
    if (slot.IsDynamic()) w.dynamicIds.push_back(slot.Id());
    return slot.Id();
}

// Clears what CreateCollider does not set again, such as queued moves, so that the slot's next
// user inherits nothing.
void PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl& w = *impl_;
    if (!w.IsAlive(id)) return;
    ColliderSlot& slot = *w.slots[id.index];
    w.RemoveFromWorld(slot);
    w.ForgetPairs(id);
    std::erase(w.dynamicIds, id);
    slot.object.reset();
    slot.btShape.reset();
    slot.meshInterface.reset();
    // Frees a mesh's arrays. This has to wait until the Bullet shape that points into them is
    // gone.
    slot.shape = BoxShape{};
    slot.movePosition.reset();
    slot.moveRotation.reset();
    slot.moveQueued = false;
    slot.alive = false;
    // Makes every outstanding copy of the id stale. On wrap-around from 4294967295 the value 0 is
    // skipped, since generation 0 means none.
    if (++slot.generation == 0) slot.generation = 1;
    w.freeSlots.push_back(id.index);
}

bool PhysicsWorld::IsAlive(ColliderId id) const {
    return impl_->IsAlive(id);
}

// Slots are never removed from the list, only marked free, so 5 slots with 2 free means 3
// colliders.
size_t PhysicsWorld::ColliderCount() const {
    return impl_->slots.size() - impl_->freeSlots.size();
}

void PhysicsWorld::SetPose(ColliderId id, const Pose& pose) {
    ColliderSlot& slot = impl_->Get(id);
    slot.pose = CheckedPose(pose);
    // Only the targets are dropped. The id is still in pendingMoves, so moveQueued stays set;
    // clearing it would let a later MovePosition queue the id twice.
    slot.movePosition.reset();
    slot.moveRotation.reset();
    // The scale is part of the built shape, so any change to it, however small, costs a full
    // rebuild. Rebuild places the object as well, so no ApplyTransform is needed after it.
    if (slot.pose.scale != slot.builtScale) {
        impl_->Rebuild(slot);
    } else {
        impl_->ApplyTransform(slot, true);
    }
}

Pose PhysicsWorld::GetPose(ColliderId id) const {
    return impl_->Get(id).pose;
}

void PhysicsWorld::SetCenter(ColliderId id, const Vector3& center) {
    ANTLINE_ASSERT(IsFinite(center), "a collider centre must be finite");
    ColliderSlot& slot = impl_->Get(id);
    slot.center = center;
    impl_->ApplyTransform(slot, true);
}

Vector3 PhysicsWorld::GetCenter(ColliderId id) const {
    return impl_->Get(id).center;
}

Status PhysicsWorld::SetShape(ColliderId id, ColliderShape shape) {
    ColliderSlot& slot = impl_->Get(id);
    if (Status s = ValidateShape(shape); !s) return s;
    if (Status s = CheckBody(slot.body, shape); !s) return s;
    // A mesh's Bullet shape still points at the old arrays here, so Rebuild has to follow before
    // anything steps or queries. The new indices are in their original order, hence the flag
    // reset.
    slot.shape = std::move(shape);
    slot.meshWindingFlipped = false;
    impl_->Rebuild(slot);
    return Status::Ok();
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    ColliderSlot& slot = impl_->Get(id);
    if (slot.isTrigger == isTrigger) return;
    slot.isTrigger = isTrigger;
    if (slot.object) {
        int flags = slot.object->getCollisionFlags();
        // Only the one bit changes; the static or kinematic bit must survive.
        flags = isTrigger ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                          : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        slot.object->setCollisionFlags(flags);
    }
    impl_->Refilter(slot);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    return impl_->Get(id).isTrigger;
}

// The Bullet object is kept while disabled, so a dynamic body has its velocity back when enabled,
// and pose changes made meanwhile still reach it.
void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    ColliderSlot& slot = impl_->Get(id);
    if (slot.enabled == enabled) return;
    slot.enabled = enabled;
    if (enabled) {
        impl_->AddToWorld(slot);
    } else {
        impl_->RemoveFromWorld(slot);
        impl_->ForgetPairs(id);
    }
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    return impl_->Get(id).enabled;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    CheckLayer(layer);
    ColliderSlot& slot = impl_->Get(id);
    if (slot.layer == layer) return;
    slot.layer = layer;
    impl_->Refilter(slot);
}

int PhysicsWorld::GetLayer(ColliderId id) const {
    return impl_->Get(id).layer;
}

void PhysicsWorld::SetUser(ColliderId id, uint64_t user) {
    impl_->Get(id).user = user;
}

uint64_t PhysicsWorld::GetUser(ColliderId id) const {
    return impl_->Get(id).user;
}

Status PhysicsWorld::SetMaterial(ColliderId id, float friction, float restitution) {
    ColliderSlot& slot = impl_->Get(id);
    if (Status s = CheckMaterial(friction, restitution); !s) return s;
    slot.friction = friction;
    slot.restitution = restitution;
    // Without an object the values wait in the slot, and Rebuild applies them once a shape exists.
    if (slot.object) {
        slot.object->setFriction(friction);
        slot.object->setRestitution(restitution);
    }
    return Status::Ok();
}

// Asks the shape itself and not the broadphase, so it works for disabled colliders too. Bounds
// takes a centre and half extents: min (1, 0, 0) and max (3, 2, 2) give (2, 1, 1) and (1, 1, 1).
Bounds PhysicsWorld::GetBounds(ColliderId id) const {
    const ColliderSlot& slot = impl_->Get(id);
    if (!slot.object) return Bounds{slot.pose.position, Vector3(0.0f)};
    btVector3 min, max;
    slot.btShape->getAabb(slot.object->getWorldTransform(), min, max);
    return Bounds{FromBt((min + max) * 0.5f), FromBt((max - min) * 0.5f)};
}

// --- Bodies ----------------------------------------------------------------------------

Status PhysicsWorld::SetBody(ColliderId id, const BodySettings& body) {
    ColliderSlot& slot = impl_->Get(id);
    if (Status s = CheckBody(body, slot.shape); !s) return s;
    // Read before slot.body is overwritten. The id list changes only when the body becomes or
    // stops being dynamic, so a new mass or damping does not alter its place in the order.
    const bool wasDynamic = slot.IsDynamic();
    slot.body = body;
    if (slot.IsStatic()) {
        slot.movePosition.reset();
        slot.moveRotation.reset();
    }
    impl_->Rebuild(slot);
    if (wasDynamic && !slot.IsDynamic()) std::erase(impl_->dynamicIds, id);
    if (!wasDynamic && slot.IsDynamic()) impl_->dynamicIds.push_back(id);
    return Status::Ok();
}

const BodySettings& PhysicsWorld::GetBody(ColliderId id) const {
    return impl_->Get(id).body;
}

// Only records the target, and a later call before the step replaces it. Position and rotation
// share one queue entry: calling MovePosition and then MoveRotation on a collider lists its id
// once, and moveQueued guards that.
void PhysicsWorld::MovePosition(ColliderId id, const Vector3& position) {
    ANTLINE_ASSERT(IsFinite(position), "MovePosition needs a finite position");
    ColliderSlot& slot = impl_->Get(id);
    if (slot.IsStatic()) return;
    slot.movePosition = position;
    if (!slot.moveQueued) {
        slot.moveQueued = true;
        impl_->pendingMoves.push_back(id);
    }
}

void PhysicsWorld::MoveRotation(ColliderId id, const Quaternion& rotation) {
    ColliderSlot& slot = impl_->Get(id);
    const Quaternion r = CheckedRotation(rotation);
    if (slot.IsStatic()) return;
    slot.moveRotation = r;
    if (!slot.moveQueued) {
        slot.moveQueued = true;
        impl_->pendingMoves.push_back(id);
    }
}

void PhysicsWorld::AddForce(ColliderId id, const Vector3& force, ForceMode mode) {
    ANTLINE_ASSERT(IsFinite(force), "AddForce needs a finite vector");
    ColliderSlot& slot = impl_->Get(id);
    btRigidBody* body = slot.Body();
    if (!slot.IsDynamic() || !body) return;
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again, so the mass cancels out: 3 units/s² on a body of
            // mass 2 is applied as 6 and gives 3.
            body->applyCentralForce(ToBt(force * slot.body.mass));
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + ToBt(force));
            break;
    }
}

void PhysicsWorld::SetVelocity(ColliderId id, const Vector3& velocity) {
    ANTLINE_ASSERT(IsFinite(velocity), "SetVelocity needs a finite vector");
    ColliderSlot& slot = impl_->Get(id);
    if (btRigidBody* body = slot.Body(); body && slot.IsDynamic()) {
        body->setLinearVelocity(ToBt(velocity));
    }
}

Vector3 PhysicsWorld::GetVelocity(ColliderId id) const {
    const btRigidBody* body = impl_->Get(id).Body();
    return body ? FromBt(body->getLinearVelocity()) : Vector3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(ColliderId id, const Vector3& velocity) {
    ANTLINE_ASSERT(IsFinite(velocity), "SetAngularVelocity needs a finite vector");
    ColliderSlot& slot = impl_->Get(id);
    if (btRigidBody* body = slot.Body(); body && slot.IsDynamic()) {
        body->setAngularVelocity(ToBt(velocity));
    }
}

Vector3 PhysicsWorld::GetAngularVelocity(ColliderId id) const {
    const btRigidBody* body = impl_->Get(id).Body();
    return body ? FromBt(body->getAngularVelocity()) : Vector3(0.0f);
}

// A view of the live list, not a copy: creating or destroying a dynamic collider, or changing a
// body to or from dynamic, can invalidate it during a loop.
std::span<const ColliderId> PhysicsWorld::DynamicColliders() const {
    return impl_->dynamicIds;
}

std::span<const ColliderId> PhysicsWorld::MovedKinematicColliders() const {
    return impl_->movedKinematics;
}

// --- World -----------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    ANTLINE_ASSERT(IsFinite(gravity), "gravity must be finite");
    // Bullet hands the new value to the dynamic bodies in the world, except those flagged to
    // ignore world gravity. A disabled body gets it when AddToWorld adds it again.
    impl_->world.setGravity(ToBt(gravity));
}

Vector3 PhysicsWorld::GetGravity() const {
    return FromBt(impl_->world.getGravity());
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Works on a copy, because SetCollisionMatrix compares with the current matrix. Editing that
    // one in place would make the two equal and skip the refiltering.
    LayerCollisionMatrix m = impl_->matrix;
    m.IgnoreLayerCollision(a, b, ignore);
    SetCollisionMatrix(m);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return impl_->matrix.GetIgnoreLayerCollision(a, b);
}

void PhysicsWorld::SetCollisionMatrix(const LayerCollisionMatrix& matrix) {
    if (impl_->matrix == matrix) return;
    // Assigned in place, since the filter points at this very object, and before RefilterAll,
    // which has Bullet ask the filter again under the new rules.
    impl_->matrix = matrix;
    impl_->RefilterAll();
}

const LayerCollisionMatrix& PhysicsWorld::CollisionMatrix() const {
    return impl_->matrix;
}

}  // namespace engine
