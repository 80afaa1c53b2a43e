#pragma once
// The level scene's stage, under its interface: the camera over the arena, the light
// and fog, and the wall drawer. The level screen (screens/level_screen.h) builds the
// scene from these; tests and benchmarks build a level scene by hand from them.

#include <string>

#include "engine/core/world.h"

namespace game {
class FreeDraw;
}  // namespace game

namespace content {

struct LevelDesign;

void BuildCamera();
void BuildEnvironment();
// The wall drawer with its line, obstacle-mode block and wall templates.
game::FreeDraw& BuildFreeDraw(engine::World& world);

// Registers a level scene named `name` that plays `design`, placed under the controller
// by hand: the camera, the level and the wall drawer, without an interface (tests and
// benchmarks).
void RegisterHandPlacedLevelScene(engine::World& world, const std::string& name,
                                  const LevelDesign& design);

}  // namespace content
