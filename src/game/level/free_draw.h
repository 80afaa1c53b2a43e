#pragma once
// FreeDraw: turns the player's strokes into walls. A press on the ground starts a line;
// dragging adds a point whenever the finger is more than segmentLength from the last
// point; each point grows the wall (a spline copy under the ground) and brings the
// navigation surface up to date; lifting the finger ends the line. Presses that land
// on an interactable interface element belong to the interface and start nothing.
//
// Undo: UndoLastWall takes back the last wall drawn, whole (see there), so a level
// spoiled by a stroke can be mended without starting it again.

#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/math.h"

namespace engine {
class Camera;
class LineRenderer;
class Spline;
class SplineMesh;
}  // namespace engine

namespace game {

class FreeDraw : public engine::Component {
  public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::LineRenderer> line;  // none while no line is being drawn
    engine::Vector3 lastPoint{0};            // not reset when a new line starts
    engine::Ref<engine::Spline> spline;
    engine::Ref<engine::Spline> splineOriginal;
    engine::Ref<engine::SplineMesh> wallMesh;
    std::vector<engine::Ref<engine::GameObject>> obstacles;
    float segmentLength = 0.5f;
    engine::Ref<engine::LineRenderer> lineOriginal;
    engine::Ref<engine::GameObject> obstacleOriginal;
    // Played where each wall point lands, from the pool POINT_FX_POOL (game::CoolPool).
    engine::Ref<engine::GameObject> pointFX;
    static constexpr const char* POINT_FX_POOL = "WallDust";
    bool createObstacle = false;
    uint32_t drawLayer = ~0u;
    uint32_t foodLayer = 0;
    bool GenerateCollider = false;
    engine::Ref<engine::GameObject> cloneObstacle;
    engine::Vector3 segmentObstacleDirection{0};

    // What a drawing session did, for the run report.
    struct Stats {
        int walls = 0;  // lines started
        std::vector<int> pointsPerWall;
        int undone = 0;  // walls taken back
    };
    Stats stats;

    void Awake() override;
    void Update() override;

    void StartLine(const engine::Vector3& s);
    void AddPoint(const engine::Vector3& d);
    // Takes back the last wall that was drawn: its mesh and collider (the spline copy),
    // its polyline and, in obstacle mode, its segment blocks; a line still being drawn
    // ends and goes. Presses that left no wall (taps) are taken away with it. The
    // navigation surface is then rebuilt, which bakes it whole from the walls that
    // remain. False, and nothing changes, when there is no wall to take back.
    bool UndoLastWall();
    // UndoLastWall for the interface's undo control (a click listener returns nothing).
    void UndoLastWallFromInterface() { (void)UndoLastWall(); }
    // Walls standing now (taps that left no wall not counted).
    int WallCount() const;

    enum class PointerResult { Hit, Miss, Refused };
    PointerResult PointerTest(engine::Vector3& point);

  private:
    void PlayPointFX(const engine::Vector3& at);
    // What one press left behind, in drawing order.
    struct Drawn {
        engine::Ref<engine::GameObject> wall;  // the spline copy under the ground
        engine::Ref<engine::GameObject> line;  // its polyline under the drawer
        size_t firstObstacle = 0;              // its blocks: obstacles[first, first + count)
        size_t obstacleCount = 0;
    };
    bool HasMesh(const Drawn& d) const;
    std::vector<Drawn> drawn_;
};

}  // namespace game
