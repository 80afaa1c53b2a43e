#pragma once
// Report section "items": the two catalogues as the run left them, for each
//   current, owned, newUnlocks, unlockIndex, unlockProgress
// under "skins" and "arenas" (null for a catalogue that was never read), "arena" (the
// arena the level on screen is played in, null outside a level), and "offered" (the
// skin and the arena the open reward scenes offer, null when none is open).

#include "engine/core/world.h"

namespace content {

void RegisterItemsReport(engine::World& world);

}  // namespace content
