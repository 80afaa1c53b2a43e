#pragma once
// SpinPhysic: turns a physics body about the vertical axis at a steady `speed` degrees
// per second of step time, after `delay` seconds. Each fixed step turns it by at most
// speed × step length towards a goal always 90 degrees ahead of its own yaw, so the
// rate never changes. Without a Rigidbody the object stays still.

#include "engine/core/world.h"

namespace engine {
class Rigidbody;
}

namespace game {

class SpinPhysic : public engine::Component {
  public:
    float speed = 5;
    float delay = 0;
    engine::Ref<engine::Rigidbody> rb;  // found at start

    void Start() override;

  private:
    engine::Routine Run();
};

// Turns `from` towards `to` by at most `maxDegrees`.
engine::Quaternion RotateTowards(const engine::Quaternion& from, const engine::Quaternion& to,
                                 float maxDegrees);

}  // namespace game
