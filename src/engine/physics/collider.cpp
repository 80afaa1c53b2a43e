/*
 * Connects collider and rigid body components to the physics world. The first enable creates a
 * physics collider that carries the component's packed object id, and PhysicsSystem uses that id
 * to get from contacts and query hits back to the component. Before each step, bounds lookup and
 * query, SyncTransforms compares the component state with the synced copies and sends only the
 * differences. After a step, FixedStep writes the moved poses back to the transforms and then
 * delivers the trigger enters.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_system.h"

namespace engine {
namespace {

// Index in the high 32 bits, generation in the low 32: index 5, generation 2 gives
// 0x0000000500000002. PhysicsSystem::ColliderOf unpacks the same layout, so the two must change
// together.
uint64_t PackUser(ObjectId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

Pose PoseOf(const Transform& t) {
    return {t.position(), t.rotation(), t.lossyScale()};
}

// Condenses the settings Sync watches into one comparable number: the body type from bit 0 and
// gravity at bit 8, so turning gravity on adds 256. The type has to stay below 256 for the two not
// to overlap.
uint64_t BodyKey(const BodySettings& b) {
    return static_cast<uint64_t>(b.type) | (static_cast<uint64_t>(b.useGravity) << 8);
}

}  // namespace

// Copies only the settings. The physics id and the synced values keep their defaults, so the
// copy's own first enable creates a separate physics collider.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() = default;

Bounds Collider::bounds() const {
    if (!id_.IsValid()) return {transform().position(), Vector3(0)};
    PhysicsSystem& ps = PhysicsSystem::Get(world());
    // Transforms may have moved since the last step, so they are pushed first; otherwise the box
    // would lag behind the object.
    ps.SyncTransforms();
    return ps.physics().GetBounds(id_);
}

void Collider::OnEnable() {
    PhysicsSystem& ps = PhysicsSystem::Get(world());
    // An invalid id means no physics collider exists yet: this is the first enable, or an earlier
    // creation failed and is tried again here.
    if (!id_.IsValid()) {
        ColliderDesc desc;
        desc.shape = Shape();
        desc.pose = PoseOf(transform());
        desc.center = center;
        desc.isTrigger = isTrigger;
        desc.layer = gameObject().layer & 31;
        desc.user = PackUser(id());
        if (const Rigidbody* rb = GetComponent<Rigidbody>()) desc.body = rb->Settings();
        auto created = ps.physics().CreateCollider(desc);
        if (!created) return;  // a bad shape: the collider stays out of the world
        id_ = *created;
        // Record exactly what the description carried, so the next Sync finds no difference and
        // sends nothing.
        synced_ = desc.pose;
        syncedLayer_ = desc.layer;
        syncedTrigger_ = isTrigger;
        syncedBody_ = BodyKey(desc.body);
        ps.Register(this);
        return;
    }
    ps.physics().SetEnabled(id_, true);
    // Sync skips inactive objects and never pushes poses of dynamic bodies, so a transform moved
    // while the collider was off must be sent here.
    ps.physics().SetPose(id_, PoseOf(transform()));
    synced_ = PoseOf(transform());
}

// Keeps the id and the registration, so enabling again only switches the same physics collider
// back on.
void Collider::OnDisable() {
    if (!id_.IsValid()) return;
    if (auto* ps = world().GetSystem<PhysicsSystem>()) ps->physics().SetEnabled(id_, false);
}

void Collider::OnDestroy() {
    if (!id_.IsValid()) return;
    if (auto* ps = world().GetSystem<PhysicsSystem>()) {
        // The system holds raw pointers, so the collider must leave its list before it dies or the
        // next SyncTransforms would follow a dangling one.
        ps->Unregister(this);
        ps->physics().DestroyCollider(id_);
    }
    id_ = {};
}

// Does nothing before the physics collider exists, because OnEnable asks for the current Shape()
// anyway.
void Collider::ShapeChanged() {
    if (!id_.IsValid()) return;
    (void)PhysicsSystem::Get(world()).physics().SetShape(id_, Shape());
}

void BoxCollider::DescribeSolid(SolidSink& sink) const {
    const Transform& t = transform();
    // The absolute value keeps half extents positive under a mirroring scale: size 2 with scale -3
    // gives 3.
    sink.AddBox(t.TransformPoint(center), glm::abs(size * t.lossyScale()) * 0.5f, t.rotation());
}

void SphereCollider::DescribeSolid(SolidSink& sink) const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    // A sphere can't stretch, so the largest scale axis decides: radius 0.5 with scale (1, -4, 2)
    // becomes 2.
    sink.AddSphere(t.TransformPoint(center),
                   radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}));
}

void CapsuleCollider::DescribeSolid(SolidSink& sink) const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    // Y scales the length and the larger of X and Z the radius: radius 0.5 and height 2 under
    // scale (1, 3, 2) give radius 1 and height 6.
    sink.AddCapsule(t.TransformPoint(center),
                    radius * std::max(std::fabs(scale.x), std::fabs(scale.z)),
                    height * std::fabs(scale.y));
}

void MeshCollider::DescribeSolid(SolidSink& sink) const {
    if (!mesh_ || mesh_->empty()) return;
    sink.AddMesh(mesh_->positions, mesh_->indices, transform().localToWorldMatrix());
}

ColliderShape CapsuleCollider::Shape() const {
    return CapsuleShape{radius, height, direction};
}

// The mesh may be null; Shape() then yields a mesh without triangles, which validation accepts.
void MeshCollider::SetMesh(std::shared_ptr<const MeshData> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    MeshShape shape;
    if (mesh_) {
        shape.vertices = mesh_->positions;
        shape.indices = mesh_->indices;
    }
    return shape;
}

// Damping is limited to 0..1, so a drag of 1.5 acts as 1. Collider::OnEnable and
// PhysicsSystem::Sync both read the body through here.
BodySettings Rigidbody::Settings() const {
    BodySettings b;
    b.type = isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
    b.mass = mass;
    b.useGravity = useGravity;
    b.linearDamping = std::clamp(drag, 0.0f, 1.0f);
    b.angularDamping = std::clamp(angularDrag, 0.0f, 1.0f);
    return b;
}

// With a live physics collider the move waits for the next step, and FixedStep then brings the
// transform along. Without one there is nothing to step, so the transform changes at once.
void Rigidbody::MovePosition(const Vector3& position) {
    if (Collider* c = FindCollider(); c && c->physicsId().IsValid())
        PhysicsSystem::Get(world()).physics().MovePosition(c->physicsId(), position);
    else
        transform().SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (Collider* c = FindCollider(); c && c->physicsId().IsValid())
        PhysicsSystem::Get(world()).physics().MoveRotation(c->physicsId(), rotation);
    else
        transform().SetRotation(rotation);
}

// Forces and velocities exist only in the physics world, so without a live collider the call is
// dropped.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (Collider* c = FindCollider(); c && c->physicsId().IsValid())
        PhysicsSystem::Get(world()).physics().AddForce(c->physicsId(), force, mode);
}

Vector3 Rigidbody::velocity() const {
    Collider* c = FindCollider();
    return c && c->physicsId().IsValid()
               ? PhysicsSystem::Get(world()).physics().GetVelocity(c->physicsId())
               : Vector3(0);
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (Collider* c = FindCollider(); c && c->physicsId().IsValid())
        PhysicsSystem::Get(world()).physics().SetVelocity(c->physicsId(), v);
}

Vector3 Rigidbody::angularVelocity() const {
    Collider* c = FindCollider();
    return c && c->physicsId().IsValid()
               ? PhysicsSystem::Get(world()).physics().GetAngularVelocity(c->physicsId())
               : Vector3(0);
}

void Rigidbody::SetAngularVelocity(const Vector3& v) {
    if (Collider* c = FindCollider(); c && c->physicsId().IsValid())
        PhysicsSystem::Get(world()).physics().SetAngularVelocity(c->physicsId(), v);
}

// ---- PhysicsSystem ------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() = default;

void PhysicsSystem::Register(Collider* c) {
    colliders_.push_back(c);
}

void PhysicsSystem::Unregister(Collider* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

// Returns null when the physics collider is gone or its packed id no longer resolves to a
// Collider, so callers must check.
Collider* PhysicsSystem::ColliderOf(ColliderId id) const {
    if (!physics_.IsAlive(id)) return nullptr;
    const uint64_t user = physics_.GetUser(id);
    ObjectId oid{static_cast<uint32_t>(user >> 32), static_cast<uint32_t>(user & 0xffffffffu)};
    return dynamic_cast<Collider*>(ObjectRegistry::Resolve(oid));
}

void PhysicsSystem::Sync(Collider& c) {
    // An inactive object is left alone; OnEnable sends its pose when it returns.
    if (!c.id_.IsValid() || !c.gameObject().activeInHierarchy()) return;
    const Transform& t = c.transform();
    const Pose pose = PoseOf(t);
    const BodySettings* body = nullptr;
    const Rigidbody* rb = c.GetComponent<Rigidbody>();
    // Without a Rigidbody the default settings apply, so adding or removing one at run time shows
    // up as a different key below.
    BodySettings settings = rb ? rb->Settings() : BodySettings{};
    body = &settings;
    if (BodyKey(*body) != c.syncedBody_) {
        (void)physics_.SetBody(c.id_, *body);
        c.syncedBody_ = BodyKey(*body);
    }
    // Dynamic bodies are moved by the simulation; their transforms follow it instead.
    if (body->type != BodyType::Dynamic &&
        (pose.position != c.synced_.position || pose.rotation != c.synced_.rotation ||
         pose.scale != c.synced_.scale)) {
        physics_.SetPose(c.id_, pose);
        c.synced_ = pose;
    }
    // The mask keeps the layer within 0..31, the same way OnEnable does, so the comparison is like
    // for like.
    const int layer = c.gameObject().layer & 31;
    if (layer != c.syncedLayer_) {
        physics_.SetLayer(c.id_, layer);
        c.syncedLayer_ = layer;
    }
    if (c.isTrigger != c.syncedTrigger_) {
        physics_.SetTrigger(c.id_, c.isTrigger);
        c.syncedTrigger_ = c.isTrigger;
    }
}

void PhysicsSystem::SyncTransforms() {
    for (Collider* c : colliders_) Sync(*c);
}

// The order matters: component changes go in, the world steps, moved poses come out, and only then
// do receivers run, so OnTriggerEnter sees transforms that match the step.
void PhysicsSystem::FixedStep(World& world) {
    (void)world;
    SyncTransforms();
    const PhysicsEvents& events = physics_.Step(world.time().fixedDeltaTime);
    // Bodies the step moved: dynamic ones, and kinematic ones sent by MovePosition or
    // MoveRotation, whose transforms follow where the step took them.
    for (auto ids : {physics_.DynamicColliders(), physics_.MovedKinematicColliders()})
        for (ColliderId id : ids) {
            Collider* c = ColliderOf(id);
            if (!c) continue;
            const Pose p = physics_.GetPose(id);
            c->transform().SetPosition(p.position);
            c->transform().SetRotation(p.rotation);
            // Read back from the transform instead of storing p, so the next Sync compares equal
            // values and doesn't send the step's own result back as a new pose.
            c->synced_ = PoseOf(c->transform());
        }
    // A copy: receivers may create or destroy colliders while we deliver.
    const std::vector<ContactEvent> enters = events.triggerEnters;
    for (const ContactEvent& e : enters) {
        // Both sides are held as Refs because the first delivery may destroy either collider
        // before the second one runs.
        Ref<Collider> a(ColliderOf(e.a)), b(ColliderOf(e.b));
        auto deliver = [](Ref<Collider>& self, Ref<Collider>& other) {
            if (!self || !other) return;
            GameObject& go = self->gameObject();
            std::vector<Ref<Component>> receivers;
            // Gathered before any call, since a receiver may add or remove components and upset a
            // loop over the live list.
            for (const auto& comp : go.components()) receivers.emplace_back(comp.get());
            for (auto& r : receivers) {
                Component* comp = r.Get();
                // Checked again for each receiver: an earlier one may have destroyed this
                // component or the other collider, or disabled this component.
                if (!comp || !other || !comp->isActiveAndEnabled()) continue;
                comp->OnTriggerEnter(*other);
            }
        };
        deliver(a, b);
        deliver(b, a);
    }
}

// ---- queries ------------------------------------------------------------------------

namespace Physics {

namespace {
// On a miss `out` keeps its previous contents, so callers must test the result before reading the
// hit.
bool Fill(PhysicsSystem& ps, const std::optional<engine::RaycastHit>& h, RayHit& out) {
    if (!h) return false;
    out.point = h->point;
    out.normal = h->normal;
    out.distance = h->distance;
    out.collider = ps.ColliderOf(h->collider);
    return true;
}
}  // namespace

bool Raycast(const Ray& ray, RayHit& hit, float maxDistance, uint32_t layerMask, bool hitTriggers) {
    PhysicsSystem& ps = PhysicsSystem::Get();
    // Queries can come between steps, so pending transform changes are pushed first and the ray
    // meets objects where they are now.
    ps.SyncTransforms();
    return Fill(ps,
                ps.physics().Raycast(ray.origin, ray.direction, maxDistance, LayerMask(layerMask),
                                     hitTriggers),
                hit);
}

bool SphereCast(const Ray& ray, float radius, RayHit& hit, float maxDistance, uint32_t layerMask,
                bool hitTriggers) {
    PhysicsSystem& ps = PhysicsSystem::Get();
    ps.SyncTransforms();
    return Fill(ps,
                ps.physics().SphereCast(ray.origin, radius, ray.direction, maxDistance,
                                        LayerMask(layerMask), hitTriggers),
                hit);
}

std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask) {
    PhysicsSystem& ps = PhysicsSystem::Get();
    ps.SyncTransforms();
    std::vector<Collider*> out;
    for (ColliderId id : ps.physics().OverlapSphere(center, radius, LayerMask(layerMask)))
        if (Collider* c = ps.ColliderOf(id)) out.push_back(c);
    return out;
}

}  // namespace Physics
}  // namespace engine
