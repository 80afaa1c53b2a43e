/*
 * Keeps, for each World, the names of the signals raised in it and the report sections registered
 * for it. A raised name is appended and never removed, so a waiter that looks late still finds it.
 * Sections are functions, run when the report is collected.
 */
#include "engine/platform/run_report.h"

#include <algorithm>

#include "engine/core/run_local.h"

namespace engine {
namespace {
const RunLocal<RunSignals> gSignals;
const RunLocal<RunReport> gReport;
}  // namespace

RunSignals& RunSignals::Of(World& world) {
    RunSignals& signals = gSignals.Of(world);
    // Without this flag each call would add another listener, and a scene's name would be raised
    // several times per load.
    if (!signals.listening_) {
        signals.listening_ = true;
        world.AddSceneLoadedListener(
            [&signals](Scene& scene, LoadSceneMode) { signals.Raise("scene:" + scene.name()); });
    }
    return signals;
}

void RunSignals::Raise(const std::string& name) {
    raised_.push_back(name);
}

bool RunSignals::WasRaised(const std::string& name) const {
    return std::find(raised_.begin(), raised_.end(), name) != raised_.end();
}

RunReport& RunReport::Of(World& world) {
    return gReport.Of(world);
}

void RunReport::Register(const std::string& name, Section section) {
    for (auto& [n, s] : sections_)
        if (n == name) {
            s = std::move(section);
            return;
        }
    sections_.emplace_back(name, std::move(section));
}

nlohmann::ordered_json RunReport::Collect(World& world) const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, section] : sections_) out[name] = section(world);
    return out;
}

}  // namespace engine
