#pragma once
// Haptics: the phone's vibration motor. On a desktop it is the rumble of connected game
// controllers (SdlHaptics); FakeHaptics records the requests and rumbles nothing, for
// headless runs and tests. Main thread only.

#include <string>
#include <vector>

namespace engine {

class Haptics {
  public:
    virtual ~Haptics() = default;
    // Rumbles every connected controller at `strength` (0..1) for `seconds`; answers
    // how many rumbled (0 without any, which is not an error).
    virtual int Rumble(float strength, float seconds) = 0;
};

class FakeHaptics final : public Haptics {
  public:
    struct Request {
        float strength = 0;
        float seconds = 0;
    };
    int Rumble(float strength, float seconds) override {
        requests.push_back({strength, seconds});
        return 0;
    }
    std::vector<Request> requests;
};

}  // namespace engine
