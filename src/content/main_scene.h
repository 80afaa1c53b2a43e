#pragma once
// The scene "Main": it holds the start-up object GameManager. The level scene opens it
// beside itself when the game was not started through it (the start-up redirect).

#include "engine/core/world.h"

namespace content {

void RegisterMainScene(engine::World& world);

}  // namespace content
