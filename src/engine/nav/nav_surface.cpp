/*
 * Keeps a baked walkable surface in step with the scene and moves agents over it. Rebuild()
 * gathers solids and carving boxes, compares their hashes with what the mesh holds, and picks a
 * whole bake or an incremental update. NavSystem is the registry that links surfaces, agents and
 * obstacles: an obstacle change raises a flag, and LateUpdate() has the surfaces take it in, steps
 * the crowds and copies positions to the transforms. An agent enabled before a crowd exists waits
 * with an empty id until a successful Rebuild() calls JoinWaiting().
 */
#include "engine/nav/nav_surface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/list_util.h"
#include "engine/core/log.h"
#include "engine/geometry/solid_source.h"

namespace engine {
namespace {

// Identifies a box by the exact bits of its seven floats. A box that moves or turns even slightly
// gets a new key, so it counts as one box gone and another added.
uint64_t BoxKey(const NavWallBox& b) {
    const float v[7] = {b.center.x,      b.center.y,      b.center.z, b.halfExtents.x,
                        b.halfExtents.y, b.halfExtents.z, b.yaw};
    uint64_t h = 1469598103934665603ull;
    const auto* p = reinterpret_cast<const unsigned char*>(v);
    for (size_t i = 0; i < sizeof v; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

uint64_t HashGeometry(const NavGeometry& g) {
    // FNV-1a over the raw floats: equal geometry, equal hash.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(g.vertices().data(), g.vertices().size() * sizeof(float));
    mix(g.indices().data(), g.indices().size() * sizeof(int));
    return h;
}

// How the navigation bake takes in the scene's solids: round ones as upright cylinders.
class GeometrySink final : public SolidSink {
  public:
    explicit GeometrySink(NavGeometry& g) : g_(g) {}
    void AddBox(const Vector3& center, const Vector3& halfExtents,
                const Quaternion& rotation) override {
        g_.AddBox(center, halfExtents, rotation);
    }
    // The base goes one radius below the centre: a sphere at y = 2 with radius 0.5 becomes a
    // cylinder from 1.5 to 2.5.
    void AddSphere(const Vector3& center, float radius) override {
        g_.AddCylinder(center - Vector3(0, radius, 0), radius, 2 * radius);
    }
    void AddCapsule(const Vector3& center, float radius, float height) override {
        g_.AddCylinder(center - Vector3(0, height / 2, 0), radius, height);
    }
    void AddMesh(const std::vector<Vector3>& positions, const std::vector<std::uint32_t>& indices,
                 const Matrix4& toWorld) override {
        g_.AddMesh(positions, indices, toWorld);
    }

  private:
    NavGeometry& g_;
};

// Walks the tree depth first. An inactive object hides its whole subtree, while a layer outside
// the mask skips only the object's own solids and its children are still visited.
void GatherSolids(const GameObject& go, uint32_t mask, SolidSink& sink) {
    if (!go.activeInHierarchy()) return;
    if (mask & (1u << (go.layer & 31)))
        for (const auto& comp : go.components())
            if (auto* solid = dynamic_cast<const SolidSource*>(comp.get());
                solid && solid->isSolid())
                solid->DescribeSolid(sink);
    for (Transform* child : go.transform().children())
        GatherSolids(child->gameObject(), mask, sink);
}

// Same walk as GatherSolids(), but without a layer mask: a carver counts whatever layer it is on.
void GatherCarvers(const GameObject& go, std::vector<NavWallBox>& out) {
    if (!go.activeInHierarchy()) return;
    for (const auto& comp : go.components())
        if (auto* carver = dynamic_cast<const NavCarver*>(comp.get());
            carver && carver->carvingEnabled()) {
            if (dynamic_cast<const NavObstacle*>(comp.get()))
                continue;  // gathered from the registry
            carver->CollectNavBoxes(out);
        }
    for (Transform* child : go.transform().children()) GatherCarvers(child->gameObject(), out);
}

}  // namespace

// ---- NavSurface -----------------------------------------------------------------------

NavSurface::NavSurface(const NavSurface& other)
    : Component(other),
      layerMask(other.layerMask),
      settings(other.settings),
      crowdSettings(other.crowdSettings) {}

// Members go in reverse order of declaration, so crowd_ is destroyed before the mesh_ it was built
// on.
NavSurface::~NavSurface() = default;

NavGeometry NavSurface::GatherGeometry() const {
    NavGeometry g;
    GeometrySink sink(g);
    GatherSolids(gameObject(), layerMask, sink);
    return g;
}

namespace {
// Takes obstacles from the whole world, not just those under one surface. With no NavSystem it
// adds nothing.
void GatherObstacles(World& world, std::vector<NavWallBox>& out) {
    if (auto* sys = world.GetSystem<NavSystem>())
        for (NavObstacle* o : sys->obstacles())
            if (o->carvingEnabled()) o->CollectNavBoxes(out);
}
}  // namespace

std::vector<NavWallBox> NavSurface::GatherBoxes() const {
    std::vector<NavWallBox> boxes;
    GatherCarvers(gameObject(), boxes);
    // The cast is only there to reach world() from a const method.
    GatherObstacles(const_cast<NavSurface*>(this)->world(), boxes);
    return boxes;
}

// Compares the obstacles' boxes with obstacleKeys_, which leaves other carvers out of the
// decision. An obstacle that has moved shows up as a missing key, so it leads to Rebuild() just as
// a removed one does.
Status NavSurface::TakeInObstacles() {
    if (!mesh_ || !mesh_->IsBaked()) return Status::Ok();
    std::vector<NavWallBox> boxes;
    GatherObstacles(world(), boxes);
    std::unordered_set<uint64_t> current;
    for (const NavWallBox& b : boxes) current.insert(BoxKey(b));
    for (uint64_t key : obstacleKeys_)
        if (!current.count(key)) return Rebuild();  // one went: only a whole bake drops it
    int added = 0;
    for (const NavWallBox& b : boxes) {
        const uint64_t key = BoxKey(b);
        // The test is against taken_, not obstacleKeys_, so a box equal to one already in the mesh
        // is not added a second time.
        if (taken_.count(key)) continue;
        // A refused box enters neither set, so the next call offers it to the mesh again.
        if (mesh_->AddWallBox(b).ok()) {
            taken_.insert(key);
            obstacleKeys_.insert(key);
            added++;
        }
    }
    if (added == 0) return Status::Ok();
    const Status status = mesh_->Update();
    if (!status.ok()) {
        Log::Warning("Navigation surface could not take in its obstacles: " + status.message());
        return status;
    }
    incrementalUpdates_++;
    return status;
}

// Works out what differs from the last bake before touching the mesh. The mesh and the crowd are
// each created once and then reused, so agents keep their ids when the surface is baked again.
Status NavSurface::Rebuild() {
    if (!mesh_) mesh_ = std::make_unique<NavMesh>(settings);
    const NavGeometry geometry = GatherGeometry();
    const std::vector<NavWallBox> boxes = GatherBoxes();
    // Covers only the static solids. Boxes are tracked one by one in taken_, because adding a box
    // does not call for a whole bake.
    const uint64_t hash = HashGeometry(geometry);
    std::unordered_set<uint64_t> current;
    for (const NavWallBox& b : boxes) current.insert(BoxKey(b));
    // A box that stopped carving (a wall changed shape) can only leave with a whole bake.
    bool dropped = false;
    for (uint64_t key : taken_)
        if (!current.count(key)) {
            dropped = true;
            break;
        }
    Status status;
    // Any one of three reasons forces a whole bake: there is none yet, the solids differ, or a box
    // already taken in is gone. With boxes A and B taken in, finding A, B and C goes to the
    // incremental branch, while finding A and C bakes everything.
    if (!mesh_->IsBaked() || hash != geometryHash_ || dropped) {
        // Bake whole: the static geometry with every box carving now.
        mesh_->ClearWalls();
        // The walls were just cleared, so the record of them has to start empty too; it is
        // refilled with the boxes the mesh accepts.
        taken_.clear();
        for (const NavWallBox& b : boxes)
            if (mesh_->AddWallBox(b).ok()) taken_.insert(BoxKey(b));
        status = mesh_->Bake(geometry);
        if (status.ok()) {
            // Stored only after success. If the bake of changed solids fails, the hash still
            // differs at the next call and the whole bake is tried again.
            geometryHash_ = hash;
            fullBakes_++;
        }
    } else {
        int added = 0;
        for (const NavWallBox& b : boxes) {
            if (taken_.count(BoxKey(b))) continue;
            if (mesh_->AddWallBox(b).ok()) {
                taken_.insert(BoxKey(b));
                added++;
            }
        }
        status = mesh_->Update();
        // Update() runs even when no box was added, but only a pass that added one is counted.
        if (added > 0) incrementalUpdates_++;
    }
    if (!status.ok()) {
        Log::Warning("Navigation surface could not be rebuilt: " + status.message());
        return status;
    }
    // Rebuilt from nothing, so that it holds just those obstacle boxes that the mesh accepted.
    // TakeInObstacles() relies on this: a key of a refused box in here would not describe anything
    // in the surface.
    obstacleKeys_.clear();
    {
        std::vector<NavWallBox> obstacleBoxes;
        GatherObstacles(world(), obstacleBoxes);
        for (const NavWallBox& b : obstacleBoxes)
            if (taken_.count(BoxKey(b))) obstacleKeys_.insert(BoxKey(b));
    }
    // Made after the first successful bake. Until then crowd() is null, which is how
    // activeSurface() knows to pass this surface over.
    if (!crowd_) crowd_ = std::make_unique<NavCrowd>(*mesh_, crowdSettings);
    // Agents enabled before the crowd existed get their place now.
    if (auto* sys = world().GetSystem<NavSystem>()) sys->JoinWaiting();
    return status;
}

void NavSurface::OnEnable() {
    world().GetOrAddSystem<NavSystem>().Add(this);
}

void NavSurface::OnDisable() {
    // Takes the agents off the surface but keeps mesh_ and crowd_, so once enabled again the
    // surface can be chosen without a new bake.
    if (auto* sys = world().GetSystem<NavSystem>()) sys->Remove(this);
}

void NavSurface::OnDestroy() {
    // Agents of this surface's crowd leave it before it goes.
    if (auto* sys = world().GetSystem<NavSystem>()) sys->Remove(this);
    // The crowd was built on *mesh_, so it has to go first. Remove() above needs the crowd still
    // alive to take the agents out of it.
    crowd_.reset();
    mesh_.reset();
}

// ---- NavAgent -------------------------------------------------------------------------

NavAgentParams NavAgent::Params() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    p.maxSpeed = speed;
    p.maxAcceleration = acceleration;
    p.stoppingDistance = stoppingDistance;
    p.avoidance = avoidance;
    p.separation = avoidance;
    return p;
}

// Does nothing for an agent that already has an id. If there is no crowd or AddAgent() fails, the
// id stays empty, which marks the agent as waiting for the next JoinWaiting().
void NavAgent::Join() {
    if (!id_.IsNone()) return;
    NavSystem& sys = world().GetOrAddSystem<NavSystem>();
    NavSurface* surface = sys.activeSurface();
    if (!surface || !surface->crowd()) return;
    auto added = surface->crowd()->AddAgent(transform().position(), Params());
    if (!added) return;
    id_ = *added;
    surface_ = surface;
    // Asks again for a destination set while the agent was waiting or before it was disabled.
    if (hasDestination_) (void)surface->crowd()->SetDestination(id_, destination_);
}

bool NavAgent::SetDestination(const Vector3& point) {
    // Stored before any check, so that Join() can pass it on when the agent is not on a surface
    // yet.
    destination_ = point;
    hasDestination_ = true;
    NavSurface* s = surface_.Get();
    if (id_.IsNone() || !s || !s->crowd() || !s->crowd()->IsValid(id_)) return false;
    return s->crowd()->SetDestination(id_, point).ok();
}

float NavAgent::remainingDistance() const {
    // The id alone is not enough: the surface, its crowd and the crowd's own record of the agent
    // must all still be there. The other queries below use the same chain of checks.
    NavSurface* s = surface_.Get();
    if (id_.IsNone() || !s || !s->crowd() || !s->crowd()->IsValid(id_))
        return NavCrowd::UNKNOWN_DISTANCE;
    return s->crowd()->RemainingDistance(id_);
}

bool NavAgent::isOnOffMeshLink() const {
    NavSurface* s = surface_.Get();
    return !id_.IsNone() && s && s->crowd() && s->crowd()->IsValid(id_) &&
           s->crowd()->IsOnOffMeshLink(id_);
}

bool NavAgent::hasPath() const {
    NavSurface* s = surface_.Get();
    return !id_.IsNone() && s && s->crowd() && s->crowd()->IsValid(id_) && s->crowd()->HasPath(id_);
}

Vector3 NavAgent::velocity() const {
    NavSurface* s = surface_.Get();
    if (id_.IsNone() || !s || !s->crowd() || !s->crowd()->IsValid(id_)) return Vector3(0);
    return s->crowd()->Velocity(id_);
}

Vector3 NavAgent::desiredVelocity() const {
    NavSurface* s = surface_.Get();
    if (id_.IsNone() || !s || !s->crowd() || !s->crowd()->IsValid(id_)) return Vector3(0);
    return s->crowd()->DesiredVelocity(id_);
}

bool NavAgent::Move(const Vector3& offset) {
    NavSurface* s = surface_.Get();
    if (id_.IsNone() || !s || !s->crowd() || !s->crowd()->IsValid(id_)) return false;
    if (!s->crowd()->Move(id_, offset).ok()) return false;
    // Reads the position back instead of adding the offset, since the crowd may have stopped the
    // agent short. The object moves at once, without waiting for LateUpdate().
    transform().SetPosition(s->crowd()->Position(id_));
    return true;
}

bool NavAgent::Warp(const Vector3& position) {
    NavSurface* s = surface_.Get();
    if (id_.IsNone() || !s || !s->crowd() || !s->crowd()->IsValid(id_)) return false;
    if (!s->crowd()->Warp(id_, position).ok()) return false;
    transform().SetPosition(s->crowd()->Position(id_));
    return true;
}

void NavAgent::OnEnable() {
    // Registered before joining, so that JoinWaiting() can find the agent if Join() gets nowhere.
    world().GetOrAddSystem<NavSystem>().Add(this);
    Join();
}

void NavAgent::OnDisable() {
    if (auto* sys = world().GetSystem<NavSystem>()) sys->Remove(this);
    if (NavSurface* s = surface_.Get(); s && s->crowd() && !id_.IsNone())
        s->crowd()->RemoveAgent(id_);
    // The id belongs to the crowd just left, so it must not outlive it. destination_ is kept for
    // the next Join().
    id_ = {};
    surface_.Reset();
}

// ---- NavObstacle ----------------------------------------------------------------------

void NavObstacle::CollectNavBoxes(std::vector<NavWallBox>& out) const {
    const Transform& t = transform();
    // A mirrored object has negative scale; the absolute value keeps the half sizes positive.
    const Vector3 scale = glm::abs(t.lossyScale());
    const Vector3 half = size * scale * 0.5f;
    const Vector3 c = t.TransformPoint(center);
    // Our boxes run along their local z; the surface's wall boxes along their x.
    const Vector3 along = t.forward() * half.z;
    // The box is described as a segment with a thickness and a height. At scale 1 a size of (1, 2,
    // 4) gives ends 2 units either side of the centre, thickness 1 and height 2.
    const Vector3 a = c - along, b = c + along;
    // With almost no length the two ends coincide and the segment has no direction, so nothing is
    // carved.
    if (half.z < 1e-4f) return;
    NavWallBox box = NavWallBox::FromSegment(a, b, 2 * half.x, 2 * half.y);
    // Sets the height explicitly, so the box is centred vertically on the obstacle's own centre.
    box.center.y = c.y;
    out.push_back(box);
}

void NavObstacle::OnEnable() {
    world().GetOrAddSystem<NavSystem>().Add(this);
}
void NavObstacle::OnDisable() {
    if (auto* sys = world().GetSystem<NavSystem>()) sys->Remove(this);
}

// ---- NavSystem ------------------------------------------------------------------------

NavSurface* NavSystem::activeSurface() const {
    for (auto it = surfaces_.rbegin(); it != surfaces_.rend(); ++it)
        if ((*it)->crowd()) return *it;
    return nullptr;
}

void NavSystem::Add(NavSurface* s) {
    AddUnique(surfaces_, s);
}
void NavSystem::Remove(NavSurface* s) {
    EraseValue(surfaces_, s);
    // Agents stay registered but lose their id, which makes them waiting agents again. They do not
    // move to another surface here; that happens at the next JoinWaiting().
    for (NavAgent* a : agents_)
        if (a->surface_.Get() == s) {
            if (s->crowd() && !a->id_.IsNone()) s->crowd()->RemoveAgent(a->id_);
            a->id_ = {};
            a->surface_.Reset();
        }
}
void NavSystem::Add(NavAgent* a) {
    AddUnique(agents_, a);
}
void NavSystem::Remove(NavAgent* a) {
    EraseValue(agents_, a);
}
void NavSystem::Add(NavObstacle* o) {
    AddUnique(obstacles_, o);
    obstaclesChanged_ = true;
}
void NavSystem::Remove(NavObstacle* o) {
    EraseValue(obstacles_, o);
    obstaclesChanged_ = true;
}

void NavSystem::JoinWaiting() {
    for (NavAgent* a : agents_)
        if (a->id_.IsNone()) a->Join();
}

void NavSystem::LateUpdate(World& world) {
    if (obstaclesChanged_) {
        // Lowered before the surfaces work, so a change made during the loop raises it again and
        // is seen next frame.
        obstaclesChanged_ = false;
        for (NavSurface* s : surfaces_) (void)s->TakeInObstacles();
    }
    const float dt = world.time().deltaTime;
    // While time stands still the agents do not step, yet obstacle changes above have already been
    // taken in.
    if (dt <= 0) return;
    for (NavSurface* s : surfaces_)
        if (s->crowd()) s->crowd()->Update(dt);
    for (NavAgent* a : agents_) {
        NavSurface* s = a->surface_.Get();
        if (!s || !s->crowd() || a->id_.IsNone() || !s->crowd()->IsValid(a->id_)) continue;
        Transform& t = a->transform();
        t.SetPosition(s->crowd()->Position(a->id_));
        const Vector3 v = s->crowd()->Velocity(a->id_);
        // Below 0.01 units/s across the ground (0.01 squared is 1e-4) the direction is mostly
        // noise, so the object keeps its facing.
        if (v.x * v.x + v.z * v.z < 1e-4f) continue;
        // Turn towards the motion at no more than angularSpeed.
        const Vector3 f = t.forward();
        // Yaw is measured from +z towards +x, which is also the way angleAxis() turns about the up
        // axis.
        const float current = std::atan2(f.x, f.z);
        const float wanted = std::atan2(v.x, v.z);
        // Wrapped into the half turn either side of zero to take the short way round: from 170 to
        // -170 degrees the raw difference is -340, which becomes +20.
        float delta = wanted - current;
        while (delta > 3.14159265f) delta -= 6.2831853f;
        while (delta < -3.14159265f) delta += 6.2831853f;
        // At 360 degrees/s and a step of 0.02 s the limit is 7.2 degrees, so a 20 degree turn
        // takes three frames.
        const float maxTurn = glm::radians(a->angularSpeed) * dt;
        const float yaw = current + std::clamp(delta, -maxTurn, maxTurn);
        // Built from yaw alone, so any tilt the object had is replaced by an upright pose.
        t.SetRotation(glm::angleAxis(yaw, kUp));
    }
}

}  // namespace engine
