#pragma once
// Navigation components: NavSurface (the walkable surface baked from the colliders of
// its layers under it), NavAgent (an object steered over the surface by DetourCrowd) and
// NavObstacle (a box that carves the surface while it is enabled).
//
// NavSurface::Rebuild() means "after this call the surface matches the geometry as it is
// now". Inside, the static colliders under the surface are gathered and compared with
// the last bake, and so are the boxes of the carvers (drawn walls, obstacles). When the
// static geometry changed, or a box stopped carving, the surface is baked whole;
// otherwise only the boxes not taken in yet are added, which rebuilds just the tiles
// they touch. A growing wall only ever adds boxes, so drawing stays incremental.
//
// NavObstacles carve on their own, as in a player's engine: when one is enabled or
// disabled, every baked surface takes the change in before the agents next move (the
// NavSystem's LateUpdate of that frame), without a Rebuild() call. An obstacle that
// moves is taken in at its new place by the next change or Rebuild().

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/update_order.h"
#include "engine/core/world.h"
#include "engine/nav/nav_carver.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class NavAgent;

class NavSurface final : public Component {
  public:
    NavSurface() = default;
    NavSurface(const NavSurface& other);
    ~NavSurface() override;

    uint32_t layerMask = ~0u;  // layers whose solid colliders are gathered
    NavBakeSettings settings;
    // The crowd of this surface's agents. maxAgentRadius sizes the crowd's neighbour grid:
    // keep it near the agents' real radius, a larger one makes dense crowds costly.
    NavCrowdSettings crowdSettings;

    // Brings the surface up to date, synchronously. Errors are logged and returned; the
    // previous surface stays usable then.
    Status Rebuild();
    const NavMesh* mesh() const { return mesh_.get(); }
    NavCrowd* crowd() const { return crowd_.get(); }
    int fullBakes() const { return fullBakes_; }
    int incrementalUpdates() const { return incrementalUpdates_; }

    // The static geometry gathered from the colliders under the surface.
    NavGeometry GatherGeometry() const;
    // Every carving box of the carvers under the surface and of the registered obstacles.
    std::vector<NavWallBox> GatherBoxes() const;
    // Takes in the registered obstacles as they are now, leaving every other carver as
    // the last Rebuild() saw it: the new ones incrementally, and a whole bake when one
    // has gone. Nothing before the first bake.
    Status TakeInObstacles();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    uint64_t geometryHash_ = 0;
    std::unordered_set<uint64_t> taken_;         // keys of the boxes already in the surface
    std::unordered_set<uint64_t> obstacleKeys_;  // the obstacles' boxes among them
    int fullBakes_ = 0;
    int incrementalUpdates_ = 0;
};

class NavAgent final : public Component {
  public:
    float speed = 3.5f;        // units/s
    float angularSpeed = 360;  // degrees/s the object turns towards its motion
    float acceleration = 20;   // units/s²
    float radius = 0.15f;
    float height = 0.2f;
    float stoppingDistance = 0;
    bool avoidance = true;

    // Sends the agent to the surface point nearest `point`. False when it cannot be
    // taken in now (no surface yet, none near); the destination is kept and asked for
    // again once the agent is on a surface.
    bool SetDestination(const Vector3& point);
    Vector3 destination() const { return destination_; }
    // Path length still ahead; infinity while unknown (no path yet, being searched).
    float remainingDistance() const;
    bool isOnOffMeshLink() const;
    bool hasPath() const;
    Vector3 velocity() const;
    // The velocity its path asks for, before avoidance; zero when it is not on a surface.
    Vector3 desiredVelocity() const;
    bool isOnNavMesh() const { return !id_.IsNone(); }
    // Moves the agent (and its object) by `offset` along the surface now, keeping its
    // path; walls stop it. False when it is not on a surface.
    bool Move(const Vector3& offset);
    // Puts the agent (and its object) on the surface point nearest `position` now.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavSystem;
    NavAgentParams Params() const;
    void Join();
    NavAgentId id_;
    Ref<NavSurface> surface_;
    Vector3 destination_{0};
    bool hasDestination_ = false;
};

class NavObstacle final : public Component, public NavCarver {
  public:
    Vector3 size{1};  // local box size, centred at `center`
    Vector3 center{0, 0.5f, 0};
    void CollectNavBoxes(std::vector<NavWallBox>& out) const override;
    bool carvingEnabled() const override { return isActiveAndEnabled(); }
    void OnEnable() override;
    void OnDisable() override;
};

// Drives the agents: after LateUpdate the crowd steps and every agent's transform
// follows it, turned to face its motion.
class NavSystem final : public WorldSystem {
  public:
    int Order() const override { return update_order::NAVIGATION; }
    void LateUpdate(World& world) override;

    NavSurface* activeSurface() const;
    void Add(NavSurface* s);
    void Remove(NavSurface* s);
    void Add(NavAgent* a);
    void Remove(NavAgent* a);
    void Add(NavObstacle* o);
    void Remove(NavObstacle* o);
    const std::vector<NavObstacle*>& obstacles() const { return obstacles_; }
    const std::vector<NavAgent*>& agents() const { return agents_; }
    // Carving obstacles appeared or went since the surfaces last took them in.
    bool obstaclesChanged() const { return obstaclesChanged_; }
    // Agents waiting for a surface to join.
    void JoinWaiting();

  private:
    std::vector<NavSurface*> surfaces_;
    std::vector<NavAgent*> agents_;
    std::vector<NavObstacle*> obstacles_;
    bool obstaclesChanged_ = false;
};

}  // namespace engine
