#pragma once
// Hover: keeps a pickup in the eye. Its object bobs up and down about where it stands and
// turns slowly about the vertical, so a small thing on a big floor catches the player's
// attention without an arrow. Purely a look: it moves only its own object's local
// position and rotation.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {

class Hover : public engine::Component {
  public:
    float height = 0.08f;     // of the bob, either side of the resting height, world units
    float period = 1.6f;      // seconds for one bob
    float turnSpeed = 60.0f;  // degrees a second about the vertical

    void Awake() override;
    void Update() override;

  private:
    engine::Vector3 rest_{0};
    engine::Quaternion restRotation_{1, 0, 0, 0};
    float age_ = 0;
};

}  // namespace game
