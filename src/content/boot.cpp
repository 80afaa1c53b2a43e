#include "content/boot.h"

#include <cstdio>
#include <cstdlib>

#include "content/layers.h"
#include "content/level_builder.h"
#include "content/registrations.h"
#include "content/screens/debug_overlay.h"
#include "content/screens/platform_overlays.h"
#include "engine/platform/application.h"
#include "game/core/statics.h"
#include "game/services/service_start.h"

namespace content {

void ResetRun() {
    game::Statics::ResetAll();
}

void Boot(engine::World& world) {
    // Broken content stops the game before it starts: a level file that is wrong is
    // never played half-built.
    const engine::AssetStore& assets = engine::Application::Get(world).assets();
    if (engine::Status s = LoadLevels(assets); !s.ok()) {
        std::fprintf(stderr, "antline: level content is broken: %s\n", s.message().c_str());
        std::exit(3);
    }
    if (engine::Status s = CheckGameConst(assets); !s.ok()) {
        std::fprintf(stderr, "antline: content is broken: %s\n", s.message().c_str());
        std::exit(3);
    }
    RegisterContent(world);
    game::InstallServiceStart(world);
    InstallPlatformOverlays(world);
    InstallDebugOverlay(world, false);
    world.LoadScene("Gameplay", engine::LoadSceneMode::Single);
    world.FlushSceneChanges();
}

}  // namespace content
