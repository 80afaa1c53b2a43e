#pragma once

#include "engine/core/world.h"

namespace game {
class Gameplay;
class FreeDraw;
}  // namespace game

namespace content {

void RegisterScenes(engine::World& world);
// Pieces of the level scene, also used by tests that build a level scene by hand.
void BuildCamera();
void BuildEnvironment();
game::FreeDraw& BuildFreeDraw(engine::World& world);

struct LevelDesign;
// Registers a level scene named `name` that plays `design`, placed under the controller
// by hand (tests and benchmarks).
void RegisterHandPlacedLevelScene(engine::World& world, const std::string& name,
                                  const LevelDesign& design);
// The level scene's interface: caption, chapter bar, counters, fever gauge, win panel.
void BuildLevelInterface(engine::Scene& scene, game::Gameplay& gameplay);

}  // namespace content
