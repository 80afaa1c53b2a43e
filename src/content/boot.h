#pragma once
// The game's content: every scene and object template, registered by name in the run's
// World, and the start of a run. Decisions about content (layouts, tuning, which control
// opens what) live in these recipes; see README.md's content section.

#include "engine/core/status.h"
#include "engine/core/world.h"

namespace engine {
class Renderer;
}

namespace content {

// Registers the game's content in `world`, in this order: the layer names and which
// layers touch, the level templates, the shared templates, the scenes, the interface
// templates and the report sections. Fails (naming the file and the field) when a level
// file is broken; the run must not go on half-built then.
engine::Status Register(engine::World& world);
// Starts the game in `world`: loads the level scene "Gameplay" singly, which opens
// "Main" beside it through the start-up redirect.
void Boot(engine::World& world);
// Gives the renderer the game's sprites (icons drawn at start-up).
void InstallRenderer(engine::World& world, engine::Renderer& renderer);

}  // namespace content
