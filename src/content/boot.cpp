#include "content/boot.h"

#include <cstdio>
#include <cstdlib>

#include "content/layers.h"
#include "content/level_builder.h"
#include "content/platform_overlays.h"
#include "content/prefabs.h"
#include "content/report_sections.h"
#include "content/scenes.h"
#include "engine/core/log.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "game/core/statics.h"
#include "game/services/service_start.h"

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

void RegisterAll() {
    static bool done = false;
    if (done) return;
    NameLayers();
    // Broken content stops the game before it starts: a level file that is wrong is
    // never played half-built.
    if (engine::Status s = RegisterLevels(); !s.ok()) {
        std::fprintf(stderr, "antline: level content is broken: %s\n", s.message().c_str());
        std::exit(3);
    }
    RegisterPrefabs();
    RegisterScenes();
    RegisterInterfaceTemplates();
    RegisterReportSections();
    RegisterPlatformOverlays();
    game::InstallServiceStart();
    done = true;
}

void ResetRun() {
    game::Statics::ResetAll();
}

void Boot(engine::World& world) {
    RegisterAll();
    // Ants never touch each other; they only meet triggers.
    engine::PhysicsSystem::Get(world).physics().IgnoreLayerCollision(LAYER_CHARACTER,
                                                                     LAYER_CHARACTER, true);
    InstallPlatformOverlays(world);
    world.LoadScene("Gameplay", engine::LoadSceneMode::Single);
    world.FlushSceneChanges();
}

}  // namespace content
