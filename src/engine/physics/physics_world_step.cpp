// The fixed step and the contact events gathered after it.

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

// Solid contacts wobble around zero distance while a body rests; counting points up to
// this gap as touching keeps a resting body from flickering between enter and exit.
constexpr float CONTACT_SLOP = 0.01f;

}  // namespace

// The layer matrix can veto any pair. After that a dynamic body pairs with everything, two statics
// never pair even if one is a trigger, and a kinematic body pairs with a static or another
// kinematic only when a trigger is involved.
bool ShouldPair(const ColliderSlot& a, const ColliderSlot& b, const LayerCollisionMatrix& m) {
    if (!m.Collides(a.layer, b.layer)) return false;
    if (a.IsDynamic() || b.IsDynamic()) return true;
    if (a.IsStatic() && b.IsStatic()) return false;
    // Neither moves by itself: only an overlap with a trigger means anything.
    return a.isTrigger || b.isTrigger;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const ColliderSlot* a = SlotOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const ColliderSlot* b = SlotOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && ShouldPair(*a, *b, *matrix_);
}

// Turns queued targets into poses before the simulation runs. The list of moved kinematics is
// rebuilt on each call, so it describes the latest step only.
void PhysicsWorld::Impl::ApplyPendingMoves() {
    movedKinematics.clear();
    for (ColliderId id : pendingMoves) {
        // The collider may have been destroyed after its move was queued, and its slot may already
        // belong to a newer generation.
        if (!IsAlive(id)) continue;
        ColliderSlot& slot = *slots[id.index];
        // Cleared even when no target is left, so the flag never outlasts the entry in
        // pendingMoves.
        slot.moveQueued = false;
        if (!slot.movePosition && !slot.moveRotation) continue;
        if (!slot.IsDynamic()) movedKinematics.push_back(id);
        // Each half is optional: a move with only a position keeps the present rotation. The pose
        // is updated before ApplyTransform, which is handed nothing but the slot and the teleport
        // flag.
        if (slot.movePosition) slot.pose.position = *slot.movePosition;
        if (slot.moveRotation) slot.pose.rotation = *slot.moveRotation;
        slot.movePosition.reset();
        slot.moveRotation.reset();
        ApplyTransform(slot, false);
    }
    pendingMoves.clear();
}

void PhysicsWorld::Impl::ReadBackDynamicBodies() {
    for (ColliderId id : dynamicIds) {
        ColliderSlot& slot = *slots[id.index];
        btRigidBody* body = slot.Body();
        // A body outside the world was not simulated, so its stored pose stays as it is.
        if (!body || !slot.inWorld) continue;
        const btTransform& t = body->getWorldTransform();
        const Quaternion rotation = FromBt(t.getRotation());
        slot.pose.rotation = rotation;
        // The body's origin sits at the collider's centre, so the scaled and rotated offset is
        // taken off again. With scale 2, centre (0, 1, 0), no rotation and the body at (0, 5, 0),
        // the pose position is (0, 3, 0).
        slot.pose.position = FromBt(t.getOrigin()) - rotation * (slot.pose.scale * slot.center);
        // Bullet refreshes AABBs only at the start of a step; queries come before that.
        world.updateSingleAabb(body);
    }
}

// Builds the set of pairs touching now and compares it with the set from the previous step: pairs
// only in the new set are enters, pairs only in the old one are exits.
void PhysicsWorld::Impl::GatherEvents() {
    scratchTriggers.clear();
    scratchSolids.clear();
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        // A manifold can exist while only the bounding boxes overlap, so its presence alone does
        // not mean contact.
        if (points == 0) continue;
        const ColliderSlot* a = SlotOf(manifold->getBody0());
        const ColliderSlot* b = SlotOf(manifold->getBody1());
        if (!a || !b) continue;
        const bool trigger = a->isTrigger || b->isTrigger;
        // A trigger needs a true overlap; a solid contact may rest at a hair's gap.
        const float limit = trigger ? 0.0f : CONTACT_SLOP;
        bool touching = false;
        for (int p = 0; p < points && !touching; ++p) {
            // One point under the limit is enough. A gap of 0.005 counts as touching for solids
            // but not for a trigger, which needs a negative distance.
            touching = manifold->getContactPoint(p).getDistance() < limit;
        }
        if (!touching) continue;
        TouchingPair pair{a->Id(), b->Id()};
        // Bullet may name the two bodies in either order. A fixed order gives the same pair the
        // same key in every step.
        if (pair.b < pair.a) std::swap(pair.a, pair.b);
        (trigger ? scratchTriggers : scratchSolids).push_back(pair);
    }

    // Walks two sorted lists side by side and emits what is in the first but not in the second.
    // From {1, 3} against {1, 2}, the 1s cancel, 2 is passed over and 3 is emitted.
    auto diff = [this](const std::vector<TouchingPair>& from, const std::vector<TouchingPair>& to,
                       std::vector<ContactEvent>& out) {
        out.clear();
        auto emit = [&](const TouchingPair& p) {
            out.push_back({p.a, p.b, slots[p.a.index]->user, slots[p.b.index]->user});
        };
        std::vector<TouchingPair>::const_iterator i = from.begin(), j = to.begin();
        while (i != from.end()) {
            if (j == to.end() || *i < *j) {
                emit(*i++);
            } else if (*j < *i) {
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
    };
    for (std::vector<TouchingPair>* list : {&scratchTriggers, &scratchSolids}) {
        std::sort(list->begin(), list->end());
        // Repeats must go, because the walk cancels one entry against one: a pair listed twice now
        // and once before would be emitted as a new enter.
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    diff(scratchTriggers, touchingTriggers, events.triggerEnters);
    diff(touchingTriggers, scratchTriggers, events.triggerExits);
    diff(scratchSolids, touchingSolids, events.collisionEnters);
    diff(touchingSolids, scratchSolids, events.collisionExits);
    // Swapped only after all four comparisons, which need the old sets. The old buffers become
    // scratch space for the next step.
    touchingTriggers.swap(scratchTriggers);
    touchingSolids.swap(scratchSolids);
}

// The order matters: moves go in before the simulation, and poses and contacts are read after it.
// The returned reference is to storage that the next Step overwrites.
const PhysicsEvents& PhysicsWorld::Step(float dt) {
    ANTLINE_ASSERT(std::isfinite(dt) && dt > 0.0f,
                   "Step needs a time step > 0 seconds (the engine's fixed step is 0.02)");
    impl_->ApplyPendingMoves();
    // No sub-steps and no interpolation: exactly one step of dt.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->ReadBackDynamicBodies();
    impl_->GatherEvents();
    return impl_->events;
}

const PhysicsEvents& PhysicsWorld::Events() const {
    return impl_->events;
}

}  // namespace engine
