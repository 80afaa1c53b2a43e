#pragma once
// NavBlocker: a moving obstacle that navigation agents never walk into. Moving hazards
// (patrolling blocks, spinning bars, rolling balls, the spider) carry one.
//
// Its footprint is an upright box (or cylinder) on its object, following the object's
// transform. Every frame, after the crowd has moved the agents (NavSystem), each agent
// standing inside a footprint grown by the agent's radius is moved back out along the
// surface by the shortest way, and one that was walking into it also steps along the
// side it met, round the blocker (starting towards the nearer end of that side, keeping
// that way round while it stays in touch, and turning back when a wall or the floor's
// edge stops it): agents walk round a
// blocker in their way, and one that a blocker moves into is swept aside in the
// direction the blocker came from. When a wall stops that move (an agent pinned between
// a wall and a moving block) the agent is put on the nearest surface point outside the
// footprint on a side next to it instead (never on the far side: a blocker plugging a
// gap keeps agents out of it); when there is none, it is left pressing against it.
//
// Why not carve: carving the surface under a moving blocker rebuilds the tiles it
// touches and re-plans every path through them at each move, which costs more than the
// whole frame at a few moves a second, and agents still have to be pushed out of the
// carved area. A blocker costs one footprint test per agent per frame.
//
// Vertically the footprint spans `center.y ± size.y / 2` in the object's space; an
// agent counts when its own height range meets it, so a spider up on a block does not
// stop ants on the floor. Main thread only.

#include <unordered_map>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class NavAgent;

class NavBlocker final : public Component {
  public:
    enum class Shape { Box, Cylinder };

    Shape shape = Shape::Box;
    // Box: width, height, depth in the object's space (scaled by it). Cylinder: the
    // diameter (x, scaled by the larger horizontal scale) and the height (y).
    Vector3 size{1};
    Vector3 center{0, 0.5f, 0};

    // Whether an agent of `radius` standing at `position` (its feet) with `height` is
    // inside the grown footprint, and if so the world offset (in xz) that takes it out
    // by the shortest way.
    bool Overlaps(const Vector3& position, float radius, float height, Vector3* exit) const;
    // Which way round the footprint an agent at `position` that met it (pushed out by
    // `exit`) should go: +1 counter-clockwise seen from above, -1 clockwise. Round a box
    // towards the nearer end of the side it met; round a cylinder the way `heading`
    // leans.
    int AroundSense(const Vector3& position, const Vector3& exit, const Vector3& heading) const;
    // The unit direction along an edge whose outward normal is `outward`, going round
    // the footprint in `sense`.
    static Vector3 Tangent(const Vector3& outward, int sense);
    // The points just outside the grown footprint round `position`, nearest first, for
    // agents that cannot be moved out the shortest way: the three sides of a box other
    // than the one opposite the nearest, up to a quarter turn round a cylinder. Never
    // the far side, which would carry the agent through the blocker.
    std::vector<Vector3> ExitPoints(const Vector3& position, float radius) const;

    void OnEnable() override;
    void OnDisable() override;
};

// Keeps the agents out of every enabled blocker; runs after NavSystem.
class NavBlockerSystem final : public WorldSystem {
  public:
    int Order() const override { return 11; }
    void LateUpdate(World& world) override;

    void Add(NavBlocker* b);
    void Remove(NavBlocker* b);
    const std::vector<NavBlocker*>& blockers() const { return blockers_; }
    // Agents moved out of a blocker since the world began (for reports and tests).
    int pushes() const { return pushes_; }
    // Agents that had to be put on another side because a wall stopped the push.
    int squeezes() const { return squeezes_; }

    // Moves one agent out of every blocker it stands in; `dt` is the frame's time.
    void Resolve(NavAgent& agent, float dt);

  private:
    bool InsideAny(const NavAgent& agent) const;
    // How long an agent remembers which way round it was going.
    static constexpr double CONTACT_MEMORY = 0.5;
    struct Contact {
        Ref<NavBlocker> blocker;
        int sense = 1;
        double time = 0;
    };
    std::vector<NavBlocker*> blockers_;
    std::unordered_map<ObjectId, Contact, ObjectIdHash> contacts_;
    double now_ = 0;
    int pushes_ = 0;
    int squeezes_ = 0;
};

}  // namespace engine
