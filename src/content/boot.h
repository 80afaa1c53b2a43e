#pragma once
// The start of a run: the game's content registered in a World (registrations.h has
// the table) and the first scene loaded. Decisions about content (layouts, tuning,
// which control opens what) live in the recipes; see README.md's content section and
// docs/architecture.md's "Content".

#include "engine/core/world.h"

namespace content {

// Resets the statics of a run (a new World).
void ResetRun();
// Starts the game in `world`: reads the level files and checks the GameConst asset
// (broken content ends the process with exit code 3 and a line on standard error naming
// the file and the field),
// registers every piece of content, then loads the level scene "Gameplay" singly, which
// opens "Main" beside it through the start-up redirect.
void Boot(engine::World& world);

}  // namespace content
