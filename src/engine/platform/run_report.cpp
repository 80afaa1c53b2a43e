#include "engine/platform/run_report.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<std::string>& Signals() {
    static std::vector<std::string> s;
    return s;
}
std::vector<std::pair<std::string, RunReport::Section>>& Sections() {
    static std::vector<std::pair<std::string, RunReport::Section>> s;
    return s;
}
}  // namespace

void RunSignals::Raise(const std::string& name) {
    Signals().push_back(name);
}
const std::vector<std::string>& RunSignals::Raised() {
    return Signals();
}
bool RunSignals::WasRaised(const std::string& name) {
    return std::find(Signals().begin(), Signals().end(), name) != Signals().end();
}
void RunSignals::Clear() {
    Signals().clear();
}

void RunReport::Register(const std::string& name, Section section) {
    for (auto& [n, s] : Sections())
        if (n == name) {
            s = std::move(section);
            return;
        }
    Sections().emplace_back(name, std::move(section));
}

nlohmann::ordered_json RunReport::Collect(World& world) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (auto& [name, section] : Sections()) out[name] = section(world);
    return out;
}

}  // namespace engine
