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
}

void RegisterLayers(engine::World& world) {
    NameLayers();
    engine::PhysicsSystem::Get(world).physics().IgnoreLayerCollision(LAYER_CHARACTER,
                                                                     LAYER_CHARACTER, true);
}

}  // namespace content
