#pragma once
// The run report (--report FILE): what a run did, as JSON. Sections: frames, time,
// scenes, profile, settings, log, then every section the game registered
// (engine/platform/run_report.h).

#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/status.h"
#include "engine/core/world.h"

namespace app {

nlohmann::ordered_json BuildReport(engine::World& world);
// The report as written: indented JSON; bytes that are not UTF-8 replaced by U+FFFD.
std::string ReportText(const nlohmann::ordered_json& report);
// Writes an output file the command line named, as engine::OutputFile plans it for `path`
// now (whole or not at all for a file; through a FIFO, a terminal or our own stdout);
// `dataFolder`'s own files are refused.
engine::Status WriteOutput(const std::string& path, std::string_view bytes,
                           const std::filesystem::path& dataFolder);
engine::Status WriteReport(const std::string& path, const nlohmann::ordered_json& report,
                           const std::filesystem::path& dataFolder);
// A few human lines for a headless run: scenes, level, profile.
void PrintSummary(const nlohmann::ordered_json& report, std::ostream& out);

}  // namespace app
