#pragma once
// The settings screen: the scene "Settings", opened over the level during its warm-up by
// the gear button at the level screen's bottom left (it goes with the warm-up, when play
// starts). Its canvas (sort order 50) covers the screen: a card with the switches for
// sound, music and vibration (each bound to UserSettings, so they hold across runs) and
// DONE, which closes it. While it is open the level draws nothing and cannot start.
// The switches show in the report's "settings" section.

#include "engine/core/world.h"

namespace content {

// The controls, as input scripts tap them.
struct SettingsTaps {
    static constexpr const char* GEAR = "LevelCanvas/Warmup/Gear";
    static constexpr const char* SOUND = "Settings/Card/Sound";
    static constexpr const char* MUSIC = "Settings/Card/Music";
    static constexpr const char* VIBRATION = "Settings/Card/Vibration";
    static constexpr const char* CLOSE = "Settings/Card/Close";
};

void RegisterSettingsScreen(engine::World& world);

// Builds the gear button into the level screen's warm-up group (named "Gear", so its path
// is SettingsTaps::GEAR). The level screen hides it when play starts.
engine::GameObject& BuildGearButton(engine::GameObject& warmup);

}  // namespace content
