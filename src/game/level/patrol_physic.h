#pragma once
// PatrolPhysic: moves a physics body back and forth between where it starts and `end`,
// one physics step at a time, so that what it meets is pushed as by any moving body.
//
// Each fixed step it moves `speed` × step length towards its target, never past it, and
// counts the step time. The turn-around comes when the counted time exceeds the leg's
// duration (distance / speed), not when the body arrives: a body that gets there early
// stands at the target for the remaining steps, then pauses `sleep` seconds (and one
// step more) before the next leg. `delay` seconds pass before the first move.
//
// `end` is in the parent's space. Without a parent or a Rigidbody the object stays
// where it is, with a warning saying which is missing.

#include "engine/core/world.h"

namespace engine {
class Rigidbody;
}

namespace game {

class PatrolPhysic : public engine::Component {
  public:
    engine::Vector3 end{0};
    float speed = 5;
    float sleep = 0.25f;
    float delay = 0;
    engine::Ref<engine::Rigidbody> rb;  // found at start

    // The routine's state, readable for tests and reports.
    bool forward() const { return forward_; }
    float t() const { return t_; }
    float moveTime() const { return moveTime_; }
    engine::Vector3 target() const { return target_; }

    void Start() override;

  private:
    engine::Routine Run();
    void Step();

    engine::Vector3 start_{0}, endPoint_{0}, target_{0};
    bool forward_ = true;
    float t_ = 0;
    float moveTime_ = 0;
};

}  // namespace game
