#pragma once

#include "engine/core/world.h"

namespace content {
// The game's sections of the run report: profile, settings, level, sceneFlow (requests,
// the scenes after each, the overlay state), interface (caption, counters, chapter, fever).
void RegisterReportSections(engine::World& world);
// Interface templates shared by scenes ("LoadingPanel", the win panel).
void RegisterInterfaceTemplates(engine::World& world);
}  // namespace content
