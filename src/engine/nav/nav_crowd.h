#pragma once
// Navigation agents on a NavMesh: DetourCrowd steering (paths, local avoidance,
// separation) behind the handful of calls a NavAgent component makes.
//
// What we add to DetourCrowd:
// - destinations are ours: each agent keeps the point it was sent to, re-asks for it when
//   the surface changes under its path (walls drawn, rebuilds, a re-bake that replaces the
//   Detour mesh), when the crowd drops the target, and when the agent is pushed off the
//   surface and placed back;
// - stopping distance: an agent that has come within it of its destination is held still
//   (and sent on again if it is pushed out of it);
// - remaining distance along the path, infinity while a path is being searched;
// - destinations off the surface are projected onto it from far away (a point ahead of an
//   ant may lie beyond the arena's rim or inside a wall).
//
// Ids are generational: an id reads as invalid once its agent is removed. Calls with an
// invalid id are programmer errors and assert.
//
// Threads: main thread only. The NavMesh must outlive the crowd.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/status.h"
#include "engine/math/math.h"
#include "engine/nav/nav_mesh.h"

class dtCrowd;
class dtNavMeshQuery;

namespace engine {

// Per-agent settings. Units: world units, seconds. The defaults suit the game's ants:
// small (radius 0.15 under the surface's 0.2), quick (3.5 units/s crosses the arena in
// about three seconds) and nimble (acceleration 20 reaches full speed in a fifth of a
// second), with cheap avoidance so that 300 of them fit in a frame.
struct NavAgentParams {
    float radius = 0.15f;           // > 0, at most NavCrowdSettings::maxAgentRadius
    float height = 0.2f;            // > 0
    float maxSpeed = 3.5f;          // >= 0
    float maxAcceleration = 20.0f;  // >= 0
    float stoppingDistance = 0.0f;  // >= 0; 0 walks onto the destination itself
    bool avoidance = true;          // steer around other agents
    int avoidanceQuality = 1;       // 0 (cheapest) .. 3 (best)
    bool separation = true;         // keep apart from neighbours
    float separationWeight = 1.0f;
};

class NavAgentId {
  public:
    NavAgentId() = default;
    bool IsNone() const { return generation_ == 0; }
    bool operator==(const NavAgentId&) const = default;

  private:
    friend class NavCrowd;
    NavAgentId(std::uint32_t slot, std::uint32_t generation)
        : slot_(slot), generation_(generation) {}
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0: none
};

struct NavCrowdSettings {
    int maxAgents = 512;             // the crowd's capacity (a level releases a few hundred)
    float maxAgentRadius = 0.3f;     // largest agent radius; sizes the neighbour grid
    float destinationSearch = 8.0f;  // half extent searched around a destination off the surface
    // Half extent searched around a new or warped agent, and around one that a wall or
    // block drawn over it has pushed off the surface.
    float placementSearch = 2.0f;
};

class NavCrowd {
  public:
    static constexpr float UNKNOWN_DISTANCE = std::numeric_limits<float>::infinity();

    // `mesh` is borrowed and must outlive the crowd. It may still be unbaked: agents can
    // be added only once it is baked.
    explicit NavCrowd(NavMesh& mesh, const NavCrowdSettings& settings = {});
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Places an agent at the surface point nearest `position`. Unavailable before the
    // mesh is baked or when the crowd is full; NotFound when no surface is near.
    Result<NavAgentId> AddAgent(const Vector3& position, const NavAgentParams& params = {});
    // Removes the agent; its id (and every copy of it) becomes invalid. Invalid ids are ignored.
    void RemoveAgent(NavAgentId id);
    bool IsValid(NavAgentId id) const;
    int AgentCount() const { return agentCount_; }

    const NavAgentParams& Params(NavAgentId id) const;
    void SetParams(NavAgentId id, const NavAgentParams& params);

    // Sends the agent to the surface point nearest `point` (searched up to
    // destinationSearch away). The destination is kept until ResetPath or the next
    // SetDestination, and asked for again whenever the surface changes. NotFound when no
    // surface is near: the agent keeps its previous course and tries again after the
    // next surface change.
    Status SetDestination(NavAgentId id, const Vector3& point);
    // Forgets the destination; the agent slows to a stop.
    void ResetPath(NavAgentId id);
    // Moves the agent to the surface point nearest `position` at once, keeping its
    // destination. NotFound (and no move) when no surface is near.
    Status Warp(NavAgentId id, const Vector3& position);
    // Moves the agent by `offset` along the surface at once, as far as the surface lets
    // it (walls and edges stop it, it slides along them), keeping its path and
    // destination. Unavailable when the agent is not walking on the surface.
    Status Move(NavAgentId id, const Vector3& offset);

    // Steps every agent by `dt` seconds (> 0).
    void Update(float dt);

    Vector3 Position(NavAgentId id) const;
    Vector3 Velocity(NavAgentId id) const;         // actual, after avoidance
    Vector3 DesiredVelocity(NavAgentId id) const;  // along the path, before avoidance
    // The destination projected on the surface, or none without a destination.
    std::optional<Vector3> Destination(NavAgentId id) const;
    // Length of the path still ahead: 0 without a destination; UNKNOWN_DISTANCE while the
    // path is being searched, could not be found, or crosses tiles rebuilt since the last
    // Update; along a partial path, the distance to its end.
    float RemainingDistance(NavAgentId id) const;
    bool HasPath(NavAgentId id) const;      // a path (maybe partial) leads on to the destination
    bool PathPending(NavAgentId id) const;  // a path search is under way
    bool IsPathPartial(NavAgentId id) const;
    bool IsOnOffMeshLink(NavAgentId id) const;
    bool IsOnNavMesh(NavAgentId id) const;

  private:
    struct Agent;
    struct CrowdDeleter {
        void operator()(dtCrowd* p) const;
        void operator()(dtNavMeshQuery* p) const;
    };

    Agent& At(NavAgentId id);
    const Agent& At(NavAgentId id) const;
    bool Bind();
    bool EnsureBound();
    int PlaceInCrowd(Agent& agent, const Vector3& onSurface);
    Status RequestDestination(Agent& agent);
    void RevalidatePaths();
    bool PathIsStale(const Agent& agent) const;
    void AfterStep(Agent& agent);
    float PathDistance(const Agent& agent) const;

    NavMesh& mesh_;
    NavCrowdSettings settings_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    std::unique_ptr<dtNavMeshQuery, CrowdDeleter> query_;
    std::uint64_t boundGeneration_ = 0;
    std::uint64_t seenRevision_ = 0;
    std::vector<Agent> agents_;
    std::vector<std::uint32_t> freeSlots_;
    int agentCount_ = 0;
};

// Turns `current` towards facing the xz direction of `velocity` by at most
// `angularSpeedDegrees` per second over `dt` seconds, keeping +Y up. Returns `current`
// when the velocity is too small to have a direction.
Quaternion NavTurnTowards(const Quaternion& current, const Vector3& velocity,
                          float angularSpeedDegrees, float dt);

}  // namespace engine
