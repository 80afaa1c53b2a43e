#pragma once
// What a run tells the outside: named signals that `--until EVENT` waits for ("win",
// "level-start", "scene:<Name>") and the sections of the `--report` JSON. Both belong to
// the run (one per World): game code raises signals and content registers sections
// through RunSignals::Of(world) and RunReport::Of(world); the runner reads them.
// Main thread only.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class World;

class RunSignals {
  public:
    // The run's signals. The first call also starts raising "scene:<Name>" for every
    // scene the world loads from then on (start-up makes that call before any load).
    static RunSignals& Of(World& world);

    void Raise(const std::string& name);
    // Names raised in this run, in order.
    const std::vector<std::string>& Raised() const { return raised_; }
    bool WasRaised(const std::string& name) const;

  private:
    std::vector<std::string> raised_;
    bool listening_ = false;
};

class RunReport {
  public:
    using Section = std::function<nlohmann::ordered_json(World&)>;
    static RunReport& Of(World& world);

    // A later registration under the same name replaces the earlier one.
    void Register(const std::string& name, Section section);
    // Every registered section, in registration order.
    nlohmann::ordered_json Collect(World& world) const;

  private:
    std::vector<std::pair<std::string, Section>> sections_;
};

}  // namespace engine
