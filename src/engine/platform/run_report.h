#pragma once
// What a run tells the outside: named signals that `--until EVENT` waits for ("win",
// "level-start", "scene:<Name>") and the sections of the `--report` JSON. Game code
// raises signals and registers sections; the runner reads them. Main thread only.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class World;

class RunSignals {
  public:
    static void Raise(const std::string& name);
    // Names raised since the last Clear, in order.
    static const std::vector<std::string>& Raised();
    static bool WasRaised(const std::string& name);
    static void Clear();
};

class RunReport {
  public:
    using Section = std::function<nlohmann::ordered_json(World&)>;
    // A later registration under the same name replaces the earlier one.
    static void Register(const std::string& name, Section section);
    // Every registered section, in registration order.
    static nlohmann::ordered_json Collect(World& world);
};

}  // namespace engine
