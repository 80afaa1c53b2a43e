#pragma once
// The moving hazards as level objects, from their designs (the level file's "hazards",
// assets/levels/README.md). Every one of them carries an engine::NavBlocker with its
// footprint, so ants walk round it and are swept aside by it, and lives on LAYER_MOVER,
// which ants' bodies never touch.
//
//   patrol        a block going back and forth between two points on a tween (Patrol)
//   patrolPhysic  the same block moved through its kinematic body (PatrolPhysic)
//   spinPhysic    a bar turning about its middle on a post (SpinPhysic)
//   ball          a rolling ball pushed towards +x while the finger is held (Ball); the
//                 level then gets an invisible rim so the ball stays on the floor
//   spider        the spider the player drives with the keyboard (SpiderController)
//
// Looks: blocks and bars in a plum with a striped gold top, the ball a red-and-cream
// beach ball, the spider a small dark body on eight bent legs with orange eyes.

#include <nlohmann/json.hpp>

#include "content/level_design.h"
#include "engine/core/world.h"

namespace content {

engine::GameObject& BuildPatrol(engine::GameObject& level, const PatrolDesign& d);
engine::GameObject& BuildPatrolPhysic(engine::GameObject& level, const PatrolPhysicDesign& d);
engine::GameObject& BuildSpinner(engine::GameObject& level, const SpinPhysicDesign& d);
engine::GameObject& BuildBall(engine::GameObject& level, const BallDesign& d);
// `floorSize` bounds where the spider may go.
engine::GameObject& BuildSpider(engine::GameObject& level, const SpiderDesign& d,
                                engine::Vector2 floorSize);
// Invisible walls round the floor's edge that only bodies meet (balls); rays and
// navigation never see them.
void BuildBallFence(engine::GameObject& level, engine::Vector2 floorSize);
// Every hazard of the design under `level`, in file order (and the fence when there is
// a ball).
void BuildHazards(engine::GameObject& level, const LevelDesign& design);
// The report's view of a level's hazards, in file order: each one's kind (as the level
// file names it) and world position now.
nlohmann::ordered_json HazardsReport(const engine::GameObject& level);

}  // namespace content
