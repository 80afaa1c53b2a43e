#pragma once
// CameraShake: a short wobble of what a camera draws, the screen's half of a vibration.
// It moves the Camera on the same object through Camera::drawOffset only, so rays from
// the screen (the player's finger) stay where they were. Runs on unscaled time.

#include "engine/core/component.h"

namespace engine {

class CameraShake final : public Component {
  public:
    // Starts (or restarts) a shake of `amplitude` world units that dies out over `seconds`.
    void Shake(float amplitude, float seconds);
    bool shaking() const { return left_ > 0; }

    void Update() override;
    void OnDisable() override;

  private:
    void Apply(float amplitude);
    float amplitude_ = 0;
    float duration_ = 0;
    float left_ = 0;
};

}  // namespace engine
