#pragma once

namespace content {
// The game's sections of the run report: profile, settings, level.
void RegisterReportSections();
// Interface templates shared by scenes ("LoadingPanel", the win panel).
void RegisterInterfaceTemplates();
}  // namespace content
