#pragma once
// The start-up table: every registration function of the game's content, in the order
// a run calls them. Each content file pair that adds something to a run (a screen's
// scene, templates, report section and tap paths; the level templates; the records'
// report) has one `void RegisterX(engine::World&)` and one line here; nothing
// registers itself from a static initialiser (the layers are static libraries, and the
// linker drops what nothing references).
//
// The order is kept on purpose: report sections appear in the report in this order, and
// a scene registered later replaces one of the same name registered earlier (so the
// placeholder scenes come before the screens).

#include <span>

#include "engine/core/world.h"

namespace content {

struct Registration {
    const char* name;  // for messages and the tests
    void (*registerIn)(engine::World& world);
};

// The table, in start-up order.
std::span<const Registration> Registrations();
// Runs every registration of the table on `world`. The level list must be loaded
// (LoadLevels) first; content::Register does both.
void RegisterContent(engine::World& world);

}  // namespace content
