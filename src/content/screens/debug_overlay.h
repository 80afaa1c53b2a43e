#pragma once
// The developer's overlay (game::GameDebug on the debug interface): frame time and frame
// rate at the top left, "Prev" and "Next" at the bottom corners stepping the level.
// A persistent object made once at boot, off unless `--debug` asks for it; F1 switches
// it during a run.
//
//   GameDebug   GameDebug, and for scripts its buttons as objects:
//     Next      a Button running GameDebug::Next (active only while the overlay is on)
//     Prev      a Button running GameDebug::Prev

#include "engine/core/world.h"

namespace content {

struct DebugOverlayTaps {
    static constexpr const char* NEXT = "GameDebug/Next";
    static constexpr const char* PREV = "GameDebug/Prev";
};

// Adds the "GameDebug" template, its tap paths and the report section "debug".
void RegisterDebugOverlay(engine::World& world);
// Makes the overlay's object in `world` (persistent), switched on or off.
void InstallDebugOverlay(engine::World& world, bool on);
// Switches the overlay of `world` on or off (nothing happens before it is installed).
void SetDebugOverlay(engine::World& world, bool on);

}  // namespace content
