#pragma once
// Object templates shared by every level: the ant, the drawn line, the wall template,
// the obstacle-mode segment block.

#include "engine/core/world.h"
#include "engine/graphics/mesh_renderer.h"

namespace content {

void RegisterPrefabs(engine::World& world);

// A child with a built-in mesh and a lit colour, for recipes.
engine::GameObject& AddShape(engine::GameObject& parent, const char* name, engine::BuiltinMesh mesh,
                             engine::Color color, engine::Vector3 position, engine::Vector3 scale,
                             engine::Vector3 eulerDegrees = engine::Vector3(0));

}  // namespace content
