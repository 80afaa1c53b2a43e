// Ray casts, sphere casts and overlap tests.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {
namespace {

// The three Bullet callbacks below all answer needsCollision through this filter, so a collider it
// turns down never reaches the exact shape test.
struct QueryFilter {
    LayerMask mask;
    bool hitTriggers = true;
    bool Accepts(const btBroadphaseProxy* proxy) const {
        const ColliderSlot* slot =
            SlotOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // An object without a slot is rejected whatever the mask says. MakeHit relies on that: it
        // uses the slot of a reported object without checking for null.
        return slot && mask.Contains(slot->layer) && (hitTriggers || !slot->isTrigger);
    }
};

// A ready query direction and length, or nothing to cast.
struct Sweep {
    Vector3 origin;
    Vector3 direction;  // unit
    float length;
};

// Only the heading of the direction counts, not its size: direction (0, 0, 5) with maxDistance 10
// gives the unit vector (0, 0, 1) and length 10. The cap on length also turns an infinite
// maxDistance into a finite end point.
std::optional<Sweep> MakeSweep(const Vector3& origin, const Vector3& direction, float maxDistance) {
    ANTLINE_ASSERT(std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z),
                   "a query origin must be finite");
    const float length = glm::length(direction);
    // This must come before the division below, which would yield NaN or infinite components for a
    // zero or non-finite direction.
    if (!std::isfinite(length) || length <= 1e-12f) return std::nullopt;
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // distances.
    if (!(maxDistance > 0.0f)) return std::nullopt;
    return Sweep{origin, direction / length,
                 std::min(maxDistance, PhysicsWorld::MAX_QUERY_DISTANCE)};
}

// Only the rotation part of the object's transform is applied, since a normal is a direction and
// must not pick up the object's position.
Vector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace,
                    const Vector3& fallback) {
    const btVector3 world = inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    const Vector3 n = FromBt(world);
    const float length = glm::length(n);
    // A normal too short to scale to unit length is replaced. The callers pass the reversed cast
    // direction, so the result still points back toward the origin.
    return length > 1e-12f ? n / length : fallback;
}

// Bullet reports a hit as a fraction of the whole cast: 0.25 on a sweep of length 40 becomes a
// distance of 10. The point is taken on the line from the origin, which for a sphere is where its
// centre stops.
RaycastHit MakeHit(const Sweep& sweep, float fraction, const btCollisionObject* object,
                   const Vector3& normal) {
    const ColliderSlot* slot = SlotOf(object);
    RaycastHit hit;
    hit.distance = fraction * sweep.length;
    hit.point = sweep.origin + sweep.direction * hit.distance;
    hit.normal = normal;
    hit.collider = slot->Id();
    hit.user = slot->user;
    return hit;
}

// Rays skip triangles they meet from behind, and a hit at the very start means the ray
// began inside that collider, which the game's engine does not report.
struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    bool all = false;
    struct Found {
        const btCollisionObject* object;
        float fraction;
        btVector3 normal;
        bool inWorldSpace;
    };
    std::vector<Found> found;  // nearest per collider when `all`, else the nearest one

    RayCallback(QueryFilter f, bool allHits) : filter(f), all(allHits) {
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorldSpace) override {
        // Returning the unchanged fraction drops this hit without shortening the ray. If the ray
        // starts inside one collider and meets another at 0.4, the second is still found.
        if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        Found hit{r.m_collisionObject, r.m_hitFraction, r.m_hitNormalLocal, inWorldSpace};
        m_collisionObject = r.m_collisionObject;
        if (!all) {
            found.assign(1, hit);
            // Lowering the fraction tells Bullet to report only nearer hits from here on, which is
            // why the stored hit can be replaced without a comparison.
            m_closestHitFraction = r.m_hitFraction;
            return m_closestHitFraction;
        }
        // A mesh can report several triangles along one ray, in no promised order. If 0.6 arrives
        // first, then 0.3, then 0.5 for the same object, the entry ends at 0.3.
        auto same = std::find_if(found.begin(), found.end(),
                                 [&](const Found& f) { return f.object == r.m_collisionObject; });
        if (same == found.end()) {
            found.push_back(hit);
        } else if (hit.fraction < same->fraction) {
            *same = hit;
        }
        return m_closestHitFraction;  // stays 1: keep collecting
    }
};

// Keeps just the nearest hit. The object pointer stays null until a hit is accepted, and
// SphereCast reads that as a miss.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    const btCollisionObject* object = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};

    explicit SweepCallback(QueryFilter f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorldSpace) override {
        // A hit at the very start: the sphere began overlapping that collider.
        if (r.m_hitFraction <= 0.0f || r.m_hitFraction > m_closestHitFraction) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        object = r.m_hitCollisionObject;
        // The normal is turned to world space here, so SphereCast must pass true for inWorldSpace
        // or it would be rotated twice.
        normal = inWorldSpace ? r.m_hitNormalLocal
                              : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point = r.m_hitPointLocal;  // Bullet hands the point in world space
        return m_closestHitFraction;
    }
};

// Results arrive per contact point, so one collider may be added several times; OverlapSphere
// removes the repeats.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<ColliderId> found;

    OverlapCallback(QueryFilter f, const btCollisionObject* p) : filter(f), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap between the surfaces. Exactly zero counts as overlapping.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe can be on either side of the contact, so the collider is whichever object is
        // not the probe.
        const btCollisionObject* other =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        if (const ColliderSlot* slot = SlotOf(other)) found.push_back(slot->Id());
        return 0;
    }
};

}  // namespace

// Returns the nearest hit, or nothing when the sweep is unusable or no accepted collider is met.
std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, LayerMask mask,
                                                bool hitTriggers) const {
    const std::optional<Sweep> sweep = MakeSweep(origin, direction, maxDistance);
    if (!sweep) return std::nullopt;
    RayCallback callback({mask, hitTriggers}, false);
    impl_->world.rayTest(ToBt(sweep->origin),
                         ToBt(sweep->origin + sweep->direction * sweep->length), callback);
    if (callback.found.empty()) return std::nullopt;
    const RayCallback::Found& f = callback.found.front();
    return MakeHit(*sweep, f.fraction, f.object,
                   WorldNormal(f.object, f.normal, f.inWorldSpace, -sweep->direction));
}

// Gives at most one hit per collider, its nearest, ordered from the origin outward.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, LayerMask mask,
                                                 bool hitTriggers) const {
    std::vector<RaycastHit> hits;
    const std::optional<Sweep> sweep = MakeSweep(origin, direction, maxDistance);
    if (!sweep) return hits;
    RayCallback callback({mask, hitTriggers}, true);
    impl_->world.rayTest(ToBt(sweep->origin),
                         ToBt(sweep->origin + sweep->direction * sweep->length), callback);
    for (const RayCallback::Found& f : callback.found) {
        hits.push_back(MakeHit(*sweep, f.fraction, f.object,
                               WorldNormal(f.object, f.normal, f.inWorldSpace, -sweep->direction)));
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        // Equal distances fall back to the collider id, so the order does not depend on how Bullet
        // walked the broadphase.
        return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
    return hits;
}

// The distance is how far the sphere's centre travels, while the point lies on the surface it
// touches. With radius 0.5 and a flat wall 10 units straight ahead, the distance is about 9.5 and
// the point about 10 units away.
std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius,
                                                   const Vector3& direction, float maxDistance,
                                                   LayerMask mask, bool hitTriggers) const {
    ANTLINE_ASSERT(std::isfinite(radius) && radius >= 0.0f,
                   "SphereCast needs a finite radius >= 0");
    // A zero radius takes on the ray's rules as well, including skipping triangles met from
    // behind.
    if (radius == 0.0f) return Raycast(origin, direction, maxDistance, mask, hitTriggers);
    const std::optional<Sweep> sweep = MakeSweep(origin, direction, maxDistance);
    if (!sweep) return std::nullopt;
    btSphereShape sphere(radius);
    btTransform from = btTransform::getIdentity();
    btTransform to = btTransform::getIdentity();
    from.setOrigin(ToBt(sweep->origin));
    to.setOrigin(ToBt(sweep->origin + sweep->direction * sweep->length));
    SweepCallback callback({mask, hitTriggers});
    impl_->world.convexSweepTest(&sphere, from, to, callback);
    if (!callback.object) return std::nullopt;
    RaycastHit hit =
        MakeHit(*sweep, callback.m_closestHitFraction, callback.object,
                WorldNormal(callback.object, callback.normal, true, -sweep->direction));
    // MakeHit put the point at the sphere's centre, so it is replaced with the actual contact
    // point.
    hit.point = FromBt(callback.point);
    return hit;
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                    LayerMask mask, bool hitTriggers) const {
    ANTLINE_ASSERT(std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z),
                   "OverlapSphere needs a finite centre");
    ANTLINE_ASSERT(std::isfinite(radius) && radius >= 0.0f,
                   "OverlapSphere needs a finite radius >= 0");
    btSphereShape sphere(radius);
    // The probe lives only for this call and is never added to the world. It borrows the sphere
    // above, which therefore has to be declared first.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform at = btTransform::getIdentity();
    at.setOrigin(ToBt(center));
    probe.setWorldTransform(at);
    OverlapCallback callback({mask, hitTriggers}, &probe);
    impl_->world.contactTest(&probe, callback);
    // std::unique removes only neighbouring repeats, so the sort has to come first. It also gives
    // callers a stable order by id.
    std::sort(callback.found.begin(), callback.found.end());
    callback.found.erase(std::unique(callback.found.begin(), callback.found.end()),
                         callback.found.end());
    return callback.found;
}

}  // namespace engine
