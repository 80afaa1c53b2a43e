#include "content/boot.h"

#include "content/level_builder.h"
#include "content/registrations.h"
#include "content/screens/platform_overlays.h"

namespace content {

engine::Status Register(engine::World& world) {
    if (engine::Status s = LoadLevels(world); !s.ok()) return s;
    RegisterContent(world);
    return engine::Status::Ok();
}

void Boot(engine::World& world) {
    InstallPlatformOverlays(world);
    world.LoadScene("Gameplay", engine::LoadSceneMode::Single);
    world.FlushSceneChanges();
}

}  // namespace content
