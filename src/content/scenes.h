#pragma once

#include "engine/core/world.h"

namespace game {
class Gameplay;
class FreeDraw;
}  // namespace game

namespace content {

void RegisterScenes();
// Pieces of the level scene, also used by tests that build a level scene by hand.
void BuildCamera();
void BuildEnvironment();
game::FreeDraw& BuildFreeDraw(engine::World& world);
// The level scene's interface: caption, chapter bar, counters, fever gauge, win panel.
void BuildLevelInterface(engine::Scene& scene, game::Gameplay& gameplay);

}  // namespace content
