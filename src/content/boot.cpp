#include "content/boot.h"

#include "content/layers.h"
#include "content/level_builder.h"
#include "content/platform_overlays.h"
#include "content/prefabs.h"
#include "content/report_sections.h"
#include "content/scenes.h"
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

engine::Status Register(engine::World& world) {
    NameLayers();
    // Ants never touch each other; they only meet triggers.
    engine::PhysicsSystem::Get(world).physics().IgnoreLayerCollision(LAYER_CHARACTER,
                                                                     LAYER_CHARACTER, true);
    if (engine::Status s = RegisterLevels(world); !s.ok()) return s;
    RegisterPrefabs(world);
    RegisterScenes(world);
    RegisterInterfaceTemplates(world);
    RegisterReportSections(world);
    RegisterPlatformOverlays(world);
    return engine::Status::Ok();
}

void Boot(engine::World& world) {
    InstallPlatformOverlays(world);
    world.LoadScene("Gameplay", engine::LoadSceneMode::Single);
    world.FlushSceneChanges();
}

}  // namespace content
