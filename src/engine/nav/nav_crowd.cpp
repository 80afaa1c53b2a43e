/*
 * Runs navigation agents on a NavMesh through a Detour crowd and keeps its own record of each one,
 * so the crowd can be thrown away and rebuilt when the mesh is replaced. Callers hold ids made of
 * a slot and a generation; the record behind an id holds the parameters, last position and
 * destination. The crowd is created on first use after a bake. Update re-asks for paths broken by
 * a surface change, steps the crowd, then copies positions back and handles stopping, lost targets
 * and agents off the surface. Requests only queue a search, so a path appears in a later Update.
 */
#include "engine/nav/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

constexpr int QUERY_NODES = 2048;
// Room for the points of one straightened path in PathDistance, which keeps them on the stack.
constexpr int MAX_CORNERS = 128;

Vector3 V(const float* p) {
    return {p[0], p[1], p[2]};
}

// The states between asking for a target and having a path to it.
bool Pending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.maxAcceleration;
    d.maxSpeed = p.maxSpeed;
    // Six radii (0.9 for an ant, a quarter second at full speed): the neighbour search is
    // the crowd's main cost with hundreds of agents, and farther agents rarely matter.
    d.collisionQueryRange = p.radius * 6.0f;
    // Scales with the agent like the range above: a radius of 0.15 gives 4.5.
    d.pathOptimizationRange = p.radius * 30.0f;
    d.separationWeight = p.separationWeight;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (p.avoidance) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    if (p.separation) d.updateFlags |= DT_CROWD_SEPARATION;
    // Selects one of the four presets that Bind fills in, so values outside 0..3 are clamped to
    // the nearest one.
    d.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(p.avoidanceQuality, 0, 3));
    // Filter 0 is the one Bind overwrites with the mesh's filter, so the crowd and the queries
    // made here accept the same polygons.
    d.queryFilterType = 0;
    d.userData = nullptr;
    return d;
}

// The crowd is initialised for maxAgentRadius, so a larger agent is rejected before it gets there.
void CheckParams(const NavAgentParams& p, const NavCrowdSettings& s) {
    ANTLINE_ASSERT(p.radius > 0 && p.radius <= s.maxAgentRadius,
                   "NavAgentParams: radius must be > 0 and <= NavCrowdSettings::maxAgentRadius");
    ANTLINE_ASSERT(
        p.height > 0 && p.maxSpeed >= 0 && p.maxAcceleration >= 0 && p.stoppingDistance >= 0,
        "NavAgentParams: height > 0; speed, acceleration, stopping distance >= 0");
}

}  // namespace

// One slot of the agent table. Slots are reused after removal, and the generation tells the agents
// that have used a slot apart.
struct NavCrowd::Agent {
    std::uint32_t generation = 1;  // of the slot's current (or next) agent; never 0
    bool alive = false;
    // Index inside the current Detour crowd, -1 when not placed. It means nothing in another
    // crowd, so Bind assigns it afresh.
    int crowdIndex = -1;
    NavAgentParams params;
    Vector3 position{0};  // where the agent stands; kept across rebinds
    bool hasDestination = false;
    Vector3 destination{0};  // as asked
    Vector3 projected{0};    // on the surface
    // False until a search finds surface near the destination, and again when a later search
    // fails; projected may be read only while it is true.
    bool projectedValid = false;
    bool holding = false;               // within stopping distance, held still
    std::uint64_t retriedRevision = 0;  // last surface revision a lost target was re-asked at
};

// Detour objects come from its own allocator and have to go back through the matching free
// functions.
void NavCrowd::CrowdDeleter::operator()(dtCrowd* p) const {
    dtFreeCrowd(p);
}
void NavCrowd::CrowdDeleter::operator()(dtNavMeshQuery* p) const {
    dtFreeNavMeshQuery(p);
}

NavCrowd::NavCrowd(NavMesh& mesh, const NavCrowdSettings& settings)
    : mesh_(mesh), settings_(settings) {
    ANTLINE_ASSERT(settings.maxAgents > 0 && settings.maxAgentRadius > 0,
                   "NavCrowdSettings: maxAgents and maxAgentRadius must be positive");
}

// Defined here because destroying the agent table needs the complete Agent type.
NavCrowd::~NavCrowd() = default;

NavCrowd::Agent& NavCrowd::At(NavAgentId id) {
    ANTLINE_ASSERT(IsValid(id), "NavCrowd: the agent id is none or removed; check IsValid first");
    return agents_[id.slot_];
}

const NavCrowd::Agent& NavCrowd::At(NavAgentId id) const {
    ANTLINE_ASSERT(IsValid(id), "NavCrowd: the agent id is none or removed; check IsValid first");
    return agents_[id.slot_];
}

// Generation 0 marks an id that names no agent. The bounds test must come before the slot is read.
// If slot 3 held generation 1 and its agent was removed, the slot moves on to 2 and the old id no
// longer matches.
bool NavCrowd::IsValid(NavAgentId id) const {
    return id.generation_ != 0 && id.slot_ < agents_.size() && agents_[id.slot_].alive &&
           agents_[id.slot_].generation == id.generation_;
}

// (Re)creates the Detour crowd on the mesh's current Detour mesh and puts every agent
// back where it stood, with its destination.
bool NavCrowd::Bind() {
    dtNavMesh* nav = mesh_.detourMesh();
    if (!nav) return false;
    // Built in locals and moved into the members only once both are initialised, so a failure
    // leaves the current crowd in place.
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    std::unique_ptr<dtNavMeshQuery, CrowdDeleter> query(dtAllocNavMeshQuery());
    if (!crowd || !query || !crowd->init(settings_.maxAgents, settings_.maxAgentRadius, nav) ||
        dtStatusFailed(query->init(nav, QUERY_NODES)))
        return false;
    *crowd->getEditableFilter(0) = mesh_.queryFilter();
    // Avoidance qualities 0..3: more sampling directions, rings and refinement depth.
    static constexpr unsigned char DIVS[4] = {5, 5, 7, 7};
    static constexpr unsigned char RINGS[4] = {2, 2, 2, 3};
    static constexpr unsigned char DEPTH[4] = {1, 2, 3, 3};
    // Starts from Detour's own values for each preset and changes just these four fields.
    for (int q = 0; q < 4; ++q) {
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(q);
        p.velBias = 0.5f;
        p.adaptiveDivs = DIVS[q];
        p.adaptiveRings = RINGS[q];
        p.adaptiveDepth = DEPTH[q];
        crowd->setObstacleAvoidanceParams(q, &p);
    }
    crowd_ = std::move(crowd);
    query_ = std::move(query);
    // The generation tells when the crowd must be rebuilt, the revision when paths must be
    // checked. Every destination is asked for again below, so the current revision counts as seen.
    boundGeneration_ = mesh_.meshGeneration();
    seenRevision_ = mesh_.revision();
    for (Agent& a : agents_) {
        if (!a.alive) continue;
        a.crowdIndex = -1;
        a.holding = false;
        const float ext[3] = {settings_.placementSearch, settings_.placementSearch,
                              settings_.placementSearch};
        dtPolyRef ref = 0;
        float nearest[3];
        // With no surface in reach the reference stays 0 and the agent is added at its old
        // position; Detour then marks it invalid, and AfterStep keeps trying to bring it back.
        query_->findNearestPoly(&a.position.x, ext, &mesh_.queryFilter(), &ref, nearest);
        a.crowdIndex = PlaceInCrowd(a, ref ? V(nearest) : a.position);
        if (a.hasDestination) RequestDestination(a);
    }
    return true;
}

// Every call that needs a live crowd goes through here first. It rebuilds the crowd when there is
// none or when the mesh has a new generation, which can change every agent's crowdIndex.
bool NavCrowd::EnsureBound() {
    if (!mesh_.IsBaked()) return false;
    if (!crowd_ || boundGeneration_ != mesh_.meshGeneration()) return Bind();
    return true;
}

// Adds the agent to the crowd and reads back the position Detour settled on, which may differ
// slightly from the one passed in. Returns a negative index, leaving the stored position alone,
// when the crowd refuses it.
int NavCrowd::PlaceInCrowd(Agent& agent, const Vector3& onSurface) {
    const dtCrowdAgentParams p = ToDetour(agent.params);
    const int index = crowd_->addAgent(&onSurface.x, &p);
    if (index >= 0) agent.position = V(crowd_->getAgent(index)->npos);
    return index;
}

// Places an agent on the surface point nearest to the position, within placementSearch. Every
// check that can fail without a slot runs before one is taken, and the agent counts as alive only
// after the crowd has accepted it.
Result<NavAgentId> NavCrowd::AddAgent(const Vector3& position, const NavAgentParams& params) {
    CheckParams(params, settings_);
    if (!EnsureBound())
        return Status::Error(StatusCode::Unavailable, "NavCrowd::AddAgent: bake the NavMesh first");
    if (agentCount_ >= settings_.maxAgents)
        return Status::Error(
            StatusCode::Unavailable,
            "NavCrowd::AddAgent: the crowd is full; raise NavCrowdSettings::maxAgents");
    Result<Vector3> onSurface = mesh_.ClosestPoint(position, settings_.placementSearch);
    if (!onSurface) return onSurface.status();

    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(agents_.size());
        agents_.emplace_back();
    }
    Agent& a = agents_[slot];
    // Saved across the reset, which would otherwise put the slot back to generation 1 and let ids
    // of removed agents match again.
    const std::uint32_t generation = a.generation;
    a = Agent{};
    a.generation = generation;
    a.params = params;
    a.position = *onSurface;
    a.crowdIndex = PlaceInCrowd(a, *onSurface);
    if (a.crowdIndex < 0) {
        // The slot goes back unused. It was not marked alive and no id was handed out, so its
        // generation can stay.
        freeSlots_.push_back(slot);
        return Status::Error(StatusCode::Unavailable,
                             "NavCrowd::AddAgent: Detour refused the agent");
    }
    a.alive = true;
    ++agentCount_;
    return NavAgentId(slot, generation);
}

// An invalid id is ignored, so removing an agent twice does no harm. The generation skips 0 when
// it wraps: after 4294967295 comes 1, because 0 is reserved for no agent.
void NavCrowd::RemoveAgent(NavAgentId id) {
    if (!IsValid(id)) return;
    Agent& a = agents_[id.slot_];
    if (crowd_ && a.crowdIndex >= 0) crowd_->removeAgent(a.crowdIndex);
    // The slot's next agent gets a new generation, so copies of this id never match it.
    const std::uint32_t next = a.generation + 1 == 0 ? 1 : a.generation + 1;
    a = Agent{};
    a.generation = next;
    freeSlots_.push_back(id.slot_);
    --agentCount_;
}

const NavAgentParams& NavCrowd::Params(NavAgentId id) const {
    return At(id).params;
}

// Updates the agent in place, so it keeps its path. The copy in the record is what a rebind uses,
// and it is also where AfterStep reads the stopping distance, which Detour is not given.
void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
    CheckParams(params, settings_);
    Agent& a = At(id);
    a.params = params;
    if (crowd_ && a.crowdIndex >= 0) {
        const dtCrowdAgentParams p = ToDetour(params);
        crowd_->updateAgentParameters(a.crowdIndex, &p);
    }
}

// Projects the stored destination onto the surface and asks the crowd for a path there. Ok means
// that a surface point was found, not that it can be reached.
Status NavCrowd::RequestDestination(Agent& a) {
    if (!crowd_ || a.crowdIndex < 0)
        return Status::Error(StatusCode::Unavailable,
                             "NavCrowd: the agent is not on a baked surface");
    // A near search first: cheaper, and it cannot pick a far polygon over a near one.
    const float nearExt = std::min(settings_.destinationSearch, 2.0f * a.params.radius + 0.5f);
    dtPolyRef ref = 0;
    float nearest[3];
    // For a radius of 0.15 the first box reaches 0.8 each way (2 * 0.15 + 0.5), or
    // destinationSearch if that is smaller. The full range is tried only when the first finds
    // nothing.
    for (float e : {nearExt, settings_.destinationSearch}) {
        const float ext[3] = {e, e, e};
        query_->findNearestPoly(&a.destination.x, ext, &mesh_.queryFilter(), &ref, nearest);
        if (ref) break;
    }
    if (!ref) {
        // The destination itself stays on record, so a rebind or a later surface change can ask
        // for it again.
        a.projectedValid = false;
        char buf[128];
        std::snprintf(buf, sizeof buf,
                      "NavCrowd::SetDestination: no surface near (%.2f, %.2f, %.2f)",
                      a.destination.x, a.destination.y, a.destination.z);
        return Status::Error(StatusCode::NotFound, buf);
    }
    a.projected = V(nearest);
    a.projectedValid = true;
    a.holding = false;
    // Replaces the zero velocity of a holding agent too, which is why holding is cleared just
    // before.
    crowd_->requestMoveTarget(a.crowdIndex, ref, nearest);
    return Status::Ok();
}

// Records the destination before checking the mesh, so one given before the bake fails here but is
// picked up by Bind later.
Status NavCrowd::SetDestination(NavAgentId id, const Vector3& point) {
    Agent& a = At(id);
    a.hasDestination = true;
    a.destination = point;
    // This request counts as the try for the current surface; AfterStep asks again only after the
    // next change.
    a.retriedRevision = mesh_.revision();
    if (!EnsureBound())
        return Status::Error(StatusCode::Unavailable,
                             "NavCrowd::SetDestination: bake the NavMesh first");
    return RequestDestination(a);
}

void NavCrowd::ResetPath(NavAgentId id) {
    Agent& a = At(id);
    a.hasDestination = false;
    a.projectedValid = false;
    a.holding = false;
    if (crowd_ && a.crowdIndex >= 0) crowd_->resetMoveTarget(a.crowdIndex);
}

// Shifts the agent along the surface, so it may end short of the offset at a wall or an edge. An
// agent crossing an off-mesh link or off the surface is refused.
Status NavCrowd::Move(NavAgentId id, const Vector3& offset) {
    Agent& a = At(id);
    if (!EnsureBound() || a.crowdIndex < 0)
        return Status::Error(StatusCode::Unavailable, "NavCrowd::Move: the agent is not placed");
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex);
    if (!ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING)
        return Status::Error(StatusCode::Unavailable, "NavCrowd::Move: the agent is not walking");
    const Vector3 goal = V(ag->npos) + offset;
    // The same constrained move the crowd makes each step, so the corridor stays valid.
    ag->corridor.movePosition(&goal.x, query_.get(), &mesh_.queryFilter());
    // The corridor holds the position actually reached; the crowd agent and the record both have
    // to follow it.
    dtVcopy(ag->npos, ag->corridor.getPos());
    a.position = V(ag->npos);
    return Status::Ok();
}

// Puts the agent on the surface nearest to the position, however far it is from where it stood.
// The point is found before the agent is taken out of the crowd, so a position with no surface
// nearby leaves it where it was.
Status NavCrowd::Warp(NavAgentId id, const Vector3& position) {
    Agent& a = At(id);
    if (!EnsureBound())
        return Status::Error(StatusCode::Unavailable, "NavCrowd::Warp: bake the NavMesh first");
    Result<Vector3> onSurface = mesh_.ClosestPoint(position, settings_.placementSearch);
    if (!onSurface) return onSurface.status();
    // Taken out and added again because its corridor runs from the old place; this also drops its
    // speed and path, so the destination is asked for once more below.
    if (a.crowdIndex >= 0) crowd_->removeAgent(a.crowdIndex);
    a.crowdIndex = PlaceInCrowd(a, *onSurface);
    if (a.crowdIndex < 0)
        return Status::Error(StatusCode::Unavailable, "NavCrowd::Warp: Detour refused the agent");
    if (a.hasDestination) RequestDestination(a);
    return Status::Ok();
}

// The surface changed: tiles were rebuilt and their polygon refs went stale. DetourCrowd
// itself only looks a few polygons ahead; an agent whose path runs through a rebuilt
// tile further on would keep walking into the new wall, so every stale path is asked for
// again now.
void NavCrowd::RevalidatePaths() {
    for (Agent& a : agents_) {
        // A holding agent has a zero velocity request instead of a path, so there is nothing to
        // check.
        if (!a.alive || a.crowdIndex < 0 || !a.hasDestination || a.holding) continue;
        if (PathIsStale(a)) RequestDestination(a);
    }
}

// Detour references stop being valid when their tile is rebuilt, so testing the target and each
// corridor polygon finds a change anywhere along the path. It costs one lookup per polygon, so it
// runs only when the revision has moved.
bool NavCrowd::PathIsStale(const Agent& a) const {
    const dtQueryFilter* filter = &mesh_.queryFilter();
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex);
    if (!query_->isValidPolyRef(ag->targetRef, filter)) return true;
    const dtPolyRef* path = ag->corridor.getPath();
    for (int i = 0; i < ag->corridor.getPathCount(); ++i)
        if (!query_->isValidPolyRef(path[i], filter)) return true;
    return false;
}

// Brings one record in line with the crowd after a step. An agent off the surface is dealt with
// first, as its crowd position cannot be relied on; then a lost target, and last the stopping
// distance.
void NavCrowd::AfterStep(Agent& a) {
    if (a.crowdIndex < 0) return;
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
        // Pushed off the surface (a wall drawn over it): put it back on the nearest point.
        Result<Vector3> back = mesh_.ClosestPoint(a.position, settings_.placementSearch);
        // When nothing is in reach the agent stays invalid and the search is repeated after the
        // next step.
        if (back.ok()) {
            crowd_->removeAgent(a.crowdIndex);
            a.crowdIndex = PlaceInCrowd(a, *back);
            if (a.crowdIndex >= 0 && a.hasDestination) RequestDestination(a);
        }
        return;
    }
    a.position = V(ag->npos);
    if (!a.hasDestination) return;
    const std::uint64_t revision = mesh_.revision();
    if (!a.holding && (ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
                       ag->targetState == DT_CROWDAGENT_TARGET_FAILED)) {
        // The crowd lost the target; ask again once per surface change.
        if (a.retriedRevision != revision) {
            a.retriedRevision = revision;
            RequestDestination(a);
        }
        return;
    }
    const float stop = a.params.stoppingDistance;
    // With no stopping distance the crowd walks the agent up to the target by itself.
    if (stop <= 0 || !a.projectedValid) return;
    // Measured along the path: with a stopping distance of 1, an agent 0.5 from its goal through a
    // wall but 6 away on foot keeps walking. A partial path ends somewhere other than the
    // destination, so it does not count as arriving.
    if (!a.holding && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
        PathDistance(a) <= stop) {
        a.holding = true;
        const float zero[3] = {0, 0, 0};
        // Takes the place of the move target, so the agent stops but stays in the crowd, where
        // others can still push it.
        crowd_->requestMoveVelocity(a.crowdIndex, zero);
    } else if (a.holding && glm::distance(a.position, a.projected) > stop + a.params.radius) {
        // The extra radius keeps the agent from switching back and forth at the limit: with a
        // stopping distance of 1 and a radius of 0.15 it sets off again only beyond 1.15.
        RequestDestination(a);
    }
}

// Advances every agent by dt seconds; without a baked mesh it does nothing. Broken paths are asked
// for again before the step, so that the crowd already works on them in this one.
void NavCrowd::Update(float dt) {
    ANTLINE_ASSERT(dt > 0, "NavCrowd::Update: dt must be positive");
    if (!EnsureBound()) return;
    if (seenRevision_ != mesh_.revision()) {
        seenRevision_ = mesh_.revision();
        RevalidatePaths();
    }
    crowd_->update(dt, nullptr);
    for (Agent& a : agents_)
        if (a.alive) AfterStep(a);
}

// Length of the walk left to the corridor's target. It uses the corners the crowd already has when
// they reach the end, and a query of its own otherwise. The caller must make sure that the agent
// is placed.
float NavCrowd::PathDistance(const Agent& a) const {
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex);
    const Vector3 pos = V(ag->npos);
    const int n = ag->ncorners;
    // No corners are left to turn at, so the straight line to the target is the distance.
    if (n == 0) return glm::distance(pos, V(ag->corridor.getTarget()));
    // The last corner is the end of the path, so the corners cover all of it: from (0, 0, 0) by
    // way of (3, 0, 0) to (3, 0, 4) gives 3 + 4 = 7.
    if (ag->cornerFlags[n - 1] & DT_STRAIGHTPATH_END) {
        float d = glm::distance(pos, V(&ag->cornerVerts[0]));
        for (int i = 1; i < n; ++i)
            d += glm::distance(V(&ag->cornerVerts[3 * (i - 1)]), V(&ag->cornerVerts[3 * i]));
        return d;
    }
    // The end lies beyond the few corners the crowd keeps: straighten the whole corridor.
    float pts[MAX_CORNERS * 3];
    int count = 0;
    const dtStatus st = query_->findStraightPath(
        ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
        pts, nullptr, nullptr, &count, MAX_CORNERS);
    if (dtStatusFailed(st) || count == 0) return UNKNOWN_DISTANCE;
    // The first point is the start of the path, so this leg is close to zero and the loop adds the
    // real ones.
    float d = glm::distance(pos, V(pts));
    for (int i = 1; i < count; ++i) d += glm::distance(V(&pts[3 * (i - 1)]), V(&pts[3 * i]));
    return d;
}

Vector3 NavCrowd::Position(NavAgentId id) const {
    const Agent& a = At(id);
    // The crowd's value is preferred; the stored one serves an agent that has no place in a crowd.
    if (crowd_ && a.crowdIndex >= 0) return V(crowd_->getAgent(a.crowdIndex)->npos);
    return a.position;
}

// The speed the agent really moves at, after avoidance and the acceleration limit.
Vector3 NavCrowd::Velocity(NavAgentId id) const {
    const Agent& a = At(id);
    if (!crowd_ || a.crowdIndex < 0) return Vector3(0);
    return V(crowd_->getAgent(a.crowdIndex)->vel);
}

// The velocity its path asks for, before avoidance changes it.
Vector3 NavCrowd::DesiredVelocity(NavAgentId id) const {
    const Agent& a = At(id);
    if (!crowd_ || a.crowdIndex < 0) return Vector3(0);
    return V(crowd_->getAgent(a.crowdIndex)->dvel);
}

// Gives the point on the surface, not the one asked for, and nothing while no surface has been
// found near it.
std::optional<Vector3> NavCrowd::Destination(NavAgentId id) const {
    const Agent& a = At(id);
    if (!a.hasDestination || !a.projectedValid) return std::nullopt;
    return a.projected;
}

// Zero means that no destination is set. UNKNOWN_DISTANCE covers every case where there is one but
// no usable path yet, so callers must not take it for a length.
float NavCrowd::RemainingDistance(NavAgentId id) const {
    const Agent& a = At(id);
    if (!a.hasDestination) return 0.0f;
    if (!crowd_ || a.crowdIndex < 0 || !a.projectedValid) return UNKNOWN_DISTANCE;
    // A holding agent has no path target in the crowd, so the straight distance stands in.
    if (a.holding) return glm::distance(Position(id), a.projected);
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return UNKNOWN_DISTANCE;
    // The surface changed since the last step and this path crosses it: the next Update
    // searches it again.
    if (seenRevision_ != mesh_.revision() && PathIsStale(a)) return UNKNOWN_DISTANCE;
    return PathDistance(a);
}

// Holding counts as having a path: the agent arrived by one, although its crowd target is now a
// velocity.
bool NavCrowd::HasPath(NavAgentId id) const {
    const Agent& a = At(id);
    if (!a.hasDestination || !crowd_ || a.crowdIndex < 0) return false;
    return a.holding || crowd_->getAgent(a.crowdIndex)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavCrowd::PathPending(NavAgentId id) const {
    const Agent& a = At(id);
    if (!a.hasDestination || !crowd_ || a.crowdIndex < 0 || a.holding) return false;
    return Pending(crowd_->getAgent(a.crowdIndex)->targetState);
}

bool NavCrowd::IsPathPartial(NavAgentId id) const {
    const Agent& a = At(id);
    // A holding agent stopped on a complete path, so it is not partial.
    if (!HasPath(id) || a.holding) return false;
    return crowd_->getAgent(a.crowdIndex)->partial;
}

bool NavCrowd::IsOnOffMeshLink(NavAgentId id) const {
    const Agent& a = At(id);
    if (!crowd_ || a.crowdIndex < 0) return false;
    return crowd_->getAgent(a.crowdIndex)->state == DT_CROWDAGENT_STATE_OFFMESH;
}

// True on an off-mesh link as well; only Detour's invalid state counts as being off.
bool NavCrowd::IsOnNavMesh(NavAgentId id) const {
    const Agent& a = At(id);
    if (!crowd_ || a.crowdIndex < 0) return false;
    return crowd_->getAgent(a.crowdIndex)->state != DT_CROWDAGENT_STATE_INVALID;
}

// Turns about the vertical towards the direction of travel, by at most angularSpeedDegrees * dt.
// The height part of the velocity is dropped so that slopes do not tilt the target, and an almost
// still agent keeps its facing.
Quaternion NavTurnTowards(const Quaternion& current, const Vector3& velocity,
                          float angularSpeedDegrees, float dt) {
    const Vector3 flat(velocity.x, 0.0f, velocity.z);
    if (glm::length(flat) < 1e-3f) return current;
    const Quaternion target = LookRotation(flat, kUp);
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
    // keeps rounding from taking acos out of its range.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, target)));
    const float angle = 2.0f * std::acos(cosHalf);  // radians between the two
    const float step = glm::radians(angularSpeedDegrees) * dt;
    // Ends exactly on the target instead of overshooting, and keeps the division below away from
    // zero. At 90 degrees apart, 180 degrees a second and dt 0.25, the step is 45 degrees and the
    // slerp goes halfway.
    if (angle <= step || angle < 1e-5f) return target;
    return glm::slerp(current, target, step / angle);
}

}  // namespace engine
