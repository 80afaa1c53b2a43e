#pragma once
// Ball: while the player holds the pointer down (a finger or the left mouse button), a
// steady force of `rightForce` pushes the ball along +X; let go and the ball rolls on
// as physics takes it.

#include "engine/core/world.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Ball : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody> rb;
    float rightForce = 1000;

    void Update() override;
};

}  // namespace game
