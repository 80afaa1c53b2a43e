#pragma once
// The game's sound in a run: every button answers a tap with the same soft knock, and
// the report section "audio" tells what was heard (each effect asked for, by name,
// volume and game time; the music track and whether it plays; the buzzes).
// The clips themselves are made by sounds/sound_bank.h (`make sounds`).

#include "engine/core/world.h"

namespace content {

void RegisterGameSound(engine::World& world);

}  // namespace content
