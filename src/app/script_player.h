#pragma once
// ScriptPlayer: feeds input-script events into a world at their game times, through
// the same Input the platform feeds, so a script plays exactly as a finger would.

#include <vector>

#include "engine/core/world.h"
#include "engine/platform/input_script.h"

namespace app {

class ScriptPlayer {
  public:
    explicit ScriptPlayer(std::vector<engine::ScriptEvent> events) : events_(std::move(events)) {}

    // Applies, in order, every event not yet applied whose time is at most `frameTime`
    // (the game time the coming frame will reach). Call before World::Step.
    void ApplyDue(engine::World& world, double frameTime);
    bool finished() const { return next_ >= events_.size(); }
    // Problems met while playing (a tap on a missing widget, no main camera), in order.
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    void Apply(engine::World& world, const engine::ScriptEvent& e);
    std::vector<engine::ScriptEvent> events_;
    size_t next_ = 0;
    std::vector<std::string> problems_;
};

}  // namespace app
