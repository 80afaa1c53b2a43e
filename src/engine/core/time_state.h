#pragma once
// The world's clock. All values are seconds. Inside FixedUpdate and fixed-step
// routines deltaTime reads as fixedDeltaTime, as game engines do.

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;          // scaled frame time (fixed step inside fixed updates)
    float unscaledDeltaTime = 0;  // frame time before the time scale
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0;  // scaled game time since start-up
    double unscaledTime = 0;
    double fixedTime = 0;  // game time of the last fixed step
    double realtimeSinceStartup = 0;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

// The current world's clock (see World::Current()).
const TimeState& Time();

}  // namespace engine
