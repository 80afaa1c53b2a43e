#pragma once
// The run report (--report FILE): what a run did, as JSON. Sections: frames, time,
// scenes, profile, settings, log, then every section the game registered
// (engine/platform/run_report.h).

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/status.h"
#include "engine/core/world.h"

namespace app {

nlohmann::ordered_json BuildReport(engine::World& world);
// Written whole or not at all (a temporary file renamed into place).
engine::Status WriteReport(const std::string& path, const nlohmann::ordered_json& report);
// A few human lines for a headless run: scenes, level, profile.
void PrintSummary(const nlohmann::ordered_json& report, std::ostream& out);

}  // namespace app
