#pragma once
// The drawing guide of a level: the suggested first stroke as a faint line on the
// floor, and a pointer that traces it during warm-up (the interface draws a hand over
// the pointer, see screens/level_screen.cpp).

#include "content/level_file.h"
#include "engine/core/world.h"

namespace content {

// Adds a "DrawGuide" under `level` when the level file has a guide of two points or more.
void BuildGuide(engine::GameObject& level, const LevelDesign& design);

}  // namespace content
