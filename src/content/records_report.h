#pragma once
// The player's records in the run report: "profile" (the record as stored under
// user.dat) and "settings" (MusicOn, SoundOn, VibrateOn, LevelListPosition).

#include "engine/core/world.h"

namespace content {

void RegisterRecordsReport(engine::World& world);

}  // namespace content
