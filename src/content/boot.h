#pragma once
// The game's content in a run: every piece registered in the run's World (registrations.h
// has the table), and the first scene loaded. Decisions about content (layouts, tuning,
// which control opens what) live in the recipes; see README.md's content section and
// docs/architecture.md's "Content".

#include "engine/core/status.h"
#include "engine/core/world.h"

namespace content {

// Reads the level files (in play order) into the run's level list and checks the
// GameConst asset, both from the world's asset store, then runs every registration of
// the start-up table on `world`. Fails, naming the file and the field, when a level file
// or the GameConst asset is broken: nothing is registered then, and the run must not go
// on half-built.
engine::Status Register(engine::World& world);
// Starts the game in `world` (its content registered): makes the platform overlays,
// then loads the level scene "Gameplay" singly, which opens "Main" beside it through the
// start-up redirect.
void Boot(engine::World& world);

}  // namespace content
