#pragma once
// Scenes that have no screen of their own yet: each holds an empty root object, so that
// every scene request (SceneMaster::OpenScene, ReloadScene) works. A screen that
// arrives registers its real scene in its own file and leaves this list.

#include "engine/core/world.h"

namespace content {

void RegisterPlaceholderScenes(engine::World& world);

}  // namespace content
