/*
 * Holds start-up back until the content passes its checks, then brings up the first scene.
 * Register stops at the first failure, so RegisterContent runs only when both checks pass; Boot
 * comes after it.
 */
#include "content/boot.h"

#include "content/layers.h"
#include "content/level_builder.h"
#include "content/registrations.h"
#include "content/screens/debug_overlay.h"
#include "content/screens/finger_cursor.h"
#include "content/screens/platform_overlays.h"
#include "engine/platform/application.h"

namespace content {

engine::Status Register(engine::World& world) {
    const engine::AssetStore& assets = engine::Application::Get(world).assets();
    if (engine::Status s = LoadLevels(assets); !s.ok())
        return engine::Status::Error(s.code(), "level content is broken: " + s.message());
    if (engine::Status s = CheckGameConst(assets); !s.ok())
        return engine::Status::Error(s.code(), "content is broken: " + s.message());
    RegisterContent(world);
    return engine::Status::Ok();
}

void Boot(engine::World& world) {
    InstallPlatformOverlays(world);
    InstallDebugOverlay(world, false);
    InstallFingerCursor(world);
    world.LoadScene("Gameplay", engine::LoadSceneMode::Single);
    world.FlushSceneChanges();
}

}  // namespace content
