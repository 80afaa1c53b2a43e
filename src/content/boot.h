#pragma once
// The game's content: every scene and object template, registered by name, and the
// start of a run. Decisions about content (layouts, tuning, which control opens what)
// live in these recipes; see README.md's content section.

#include "engine/core/world.h"

namespace engine {
class Renderer;
}

namespace content {

// Registers every scene and template recipe (idempotent) and the report sections.
void RegisterAll();
// Resets the statics of a run (a new World).
void ResetRun();
// Starts the game in `world`: loads the level scene "Gameplay" singly, which opens
// "Main" beside it through the start-up redirect.
void Boot(engine::World& world);
// Gives the renderer the game's sprites (icons drawn at start-up).
void InstallRenderer(engine::World& world, engine::Renderer& renderer);

}  // namespace content
