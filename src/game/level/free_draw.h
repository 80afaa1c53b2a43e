#pragma once
// FreeDraw: turns the player's strokes into walls. A press on the ground starts a line;
// dragging adds a point whenever the finger is more than segmentLength from the last
// point; each point grows the wall (a spline copy under the ground) and brings the
// navigation surface up to date; lifting the finger ends the line. Presses that land
// on an interactable interface element belong to the interface and start nothing.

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
    bool createObstacle = false;
    uint32_t drawLayer = ~0u;
    uint32_t foodLayer = 0;
    bool GenerateCollider = false;
    engine::Ref<engine::GameObject> cloneObstacle;
    engine::Vector3 segmentObstacleDirection{0};

    // What a drawing session did, for the run report.
    struct Stats {
        int walls = 0;
        std::vector<int> pointsPerWall;
    };
    Stats stats;

    void Awake() override;
    void Update() override;

    void StartLine(const engine::Vector3& s);
    void AddPoint(const engine::Vector3& d);

    enum class PointerResult { Hit, Miss, Refused };
    PointerResult PointerTest(engine::Vector3& point);
};

}  // namespace game
