#pragma once
// Turns level files into level templates ("Levels/1", "Levels/2", ... in play order),
// and reports the level being played (report section "level": its state, number and
// file, the pieces and how many are home, what became of the ants, the walls drawn and
// the navigation updates).

#include <vector>

#include "content/level_file.h"
#include "engine/core/world.h"
#include "engine/storage/asset_store.h"

namespace content {

// Builds one level's hierarchy under `root` (a Level component on it).
void BuildLevel(engine::GameObject& root, const LevelDesign& design);

// Reads every level file of `assets` into the current run's level list (Levels()), in
// play order. An error names the file and the field; the list is left empty then.
engine::Status LoadLevels(const engine::AssetStore& assets);
// The current run's levels.
const std::vector<LevelDesign>& Levels();
// Registers a template for every level of the list, and the report section.
void RegisterLevels(engine::World& world);

}  // namespace content
