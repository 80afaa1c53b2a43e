#include "content/layers.h"

#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"

namespace content {

void NameLayers() {
    engine::Layers::ResetNames();
    (void)engine::Layers::SetName(LAYER_GROUND, "Ground");
    (void)engine::Layers::SetName(LAYER_OBSTACLE, "Obstacle");
    (void)engine::Layers::SetName(LAYER_FOOD, "Food");
    (void)engine::Layers::SetName(LAYER_CHARACTER, "Character");
    (void)engine::Layers::SetName(LAYER_WALL, "Wall");
    (void)engine::Layers::SetName(LAYER_HAZARD, "Hazard");
    (void)engine::Layers::SetName(LAYER_RIM, "Rim");
}

void RegisterLayers(engine::World& world) {
    NameLayers();
    auto& physics = engine::PhysicsSystem::Get(world).physics();
    physics.IgnoreLayerCollision(LAYER_CHARACTER, LAYER_CHARACTER, true);
    physics.IgnoreLayerCollision(LAYER_CHARACTER, LAYER_RIM, true);  // drawing only
}

}  // namespace content
