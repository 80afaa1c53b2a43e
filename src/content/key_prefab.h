#pragma once
// The chest key lying in a level: template "Key".

#include "engine/core/world.h"

namespace content {

// A golden key on its side, floating a little over the floor, with a trigger the ants
// walk into and a burst of gold sparks for the pickup, built on `root` (the template's
// root, or the "Key" object a level file's key makes).
void BuildKey(engine::GameObject& root);

void RegisterKeyTemplate(engine::World& world);

}  // namespace content
