#pragma once
// Turns level files into level templates ("Levels/1", "Levels/2", ... in file order).

#include <vector>

#include "content/level_file.h"
#include "engine/core/world.h"

namespace content {

// Builds one level's hierarchy under `root` (a Level component on it).
void BuildLevel(engine::GameObject& root, const LevelDesign& design);

// Reads every level file and registers its template in `world`. The level list stays
// available to the run through Levels(). An error names the file and the field; nothing
// is registered then.
engine::Status RegisterLevels(engine::World& world);
// The current run's levels.
const std::vector<LevelDesign>& Levels();

}  // namespace content
