#include "app/report.h"

#include <iostream>
#include <ostream>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/run_report.h"
#include "engine/storage/output_file.h"

namespace app {

nlohmann::ordered_json BuildReport(engine::World& world) {
    nlohmann::ordered_json r;
    r["frames"] = world.time().frameCount;
    r["time"] = world.time().time;
    // True once every change the game made is in the preference store.
    r["saved"] = engine::Application::Get(world).prefs().PendingWrites() == 0;
    r["scenes"] = world.LoadedSceneNames();
    nlohmann::ordered_json sections = engine::RunReport::Of(world).Collect(world);
    // The profile and settings lead, as a reader looks for them first.
    for (const char* key : {"profile", "settings"})
        if (sections.contains(key)) r[key] = sections[key];
    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    for (const engine::LogLine& line : engine::Log::Lines())
        log.push_back({{"level", engine::LogLevelName(line.level)}, {"text", line.text}});
    r["log"] = std::move(log);
    for (auto& [key, value] : sections.items())
        if (!r.contains(key)) r[key] = value;
    return r;
}

engine::Status WriteOutput(const std::string& path, std::string_view bytes,
                           const std::filesystem::path& dataFolder) {
    // Planned again now: the path may have changed during the run.
    auto plan = engine::OutputFile::Plan(path, dataFolder);
    if (!plan) return plan.status();
    std::cout.flush();  // what we printed before comes before what goes through stdout now
    return engine::OutputFile::Write(*plan, bytes);
}

std::string ReportText(const nlohmann::ordered_json& report) {
    // Paths and log lines may carry bytes that are not UTF-8 (a folder's name): replaced,
    // never a reason to lose the report.
    return report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

engine::Status WriteReport(const std::string& path, const nlohmann::ordered_json& report,
                           const std::filesystem::path& dataFolder) {
    return WriteOutput(path, ReportText(report), dataFolder);
}

void PrintSummary(const nlohmann::ordered_json& report, std::ostream& out) {
    out << "frames: " << report.value("frames", 0) << ", game time: " << report.value("time", 0.0)
        << " s\n";
    out << "scenes:";
    for (const auto& s : report["scenes"]) out << " " << s.get<std::string>();
    out << "\n";
    constexpr auto replace = nlohmann::ordered_json::error_handler_t::replace;
    if (report.contains("level"))
        out << "level: " << report["level"].dump(-1, ' ', false, replace) << "\n";
    if (report.contains("profile"))
        out << "profile: " << report["profile"].dump(-1, ' ', false, replace) << "\n";
}

}  // namespace app
