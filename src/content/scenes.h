#pragma once

#include "engine/core/world.h"

namespace game {
class Gameplay;
}

namespace content {

void RegisterScenes();
// The level scene's interface: caption, chapter bar, counters, fever gauge, win panel.
void BuildLevelInterface(engine::Scene& scene, game::Gameplay& gameplay);

}  // namespace content
