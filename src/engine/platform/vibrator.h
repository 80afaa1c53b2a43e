#pragma once
// Vibrator: the world's vibration service. It owns the Haptics back end (FakeHaptics
// until the runner installs SdlHaptics) and counts the requests for the run report.

#include <memory>

#include "engine/core/world.h"
#include "engine/platform/haptics.h"

namespace engine {

class Vibrator final : public WorldSystem {
  public:
    Vibrator() : haptics_(std::make_unique<FakeHaptics>()) {}
    static Vibrator& Get(World& world = World::Current()) {
        return world.GetOrAddSystem<Vibrator>();
    }

    void SetHaptics(std::unique_ptr<Haptics> haptics) { haptics_ = std::move(haptics); }
    Haptics& haptics() { return *haptics_; }

    // One buzz: `strength` 0..1 for `seconds`.
    void Vibrate(float strength, float seconds) {
        requests_++;
        haptics_->Rumble(strength, seconds);
    }
    int requests() const { return requests_; }

  private:
    std::unique_ptr<Haptics> haptics_;
    int requests_ = 0;
};

}  // namespace engine
