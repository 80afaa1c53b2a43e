#pragma once
// The chest key lying in a level: template "Key".

#include "engine/core/world.h"

namespace content {

// A golden key on its side, floating a little over the floor, with a trigger the ants
// walk into and a burst of gold sparks for the pickup.
void RegisterKeyTemplate(engine::World& world);

}  // namespace content
