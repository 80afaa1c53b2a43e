/*
 * Moves a rigidbody between its starting place and an end point, one fixed step at a time. Run
 * prepares the route and decides when to turn, while Step makes a single move towards target_ and
 * advances the leg's clock t_ that Run checks.
 */
#include "game/level/patrol_physic.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"

namespace game {

void PatrolPhysic::Start() {
    StartRoutine(Run());
}

void PatrolPhysic::Step() {
    const float dt = world().time().fixedDeltaTime;
    const engine::Vector3 here = transform().position();
    const engine::Vector3 toTarget = target_ - here;
    const float dist = glm::length(toTarget);
    const float stride = speed * dt;
    // Landing exactly on the target when it is within one stride prevents overshoot, and avoids
    // dividing by a zero distance once there.
    const engine::Vector3 next = dist <= stride ? target_ : here + toTarget / dist * stride;
    rb->MovePosition(next);
    t_ += dt;
}

engine::Routine PatrolPhysic::Run() {
    rb = GetComponent<engine::Rigidbody>();
    if (!rb) {
        engine::Log::Warning("PatrolPhysic on '" + gameObject().name() +
                             "' has no Rigidbody to move; it stays where it is");
        co_return;
    }
    engine::Transform* parent = transform().parent();
    if (!parent) {
        engine::Log::Warning("PatrolPhysic on '" + gameObject().name() +
                             "' has no parent to place its end point in; it stays where it is");
        co_return;
    }
    if (delay > 0) co_await engine::wait::Seconds(delay);
    // Converted to world space once, after the delay, so later movement of the parent does not
    // shift the route.
    endPoint_ = parent->TransformPoint(end);
    start_ = transform().position();
    target_ = endPoint_;
    forward_ = true;
    t_ = 0;
    moveTime_ = glm::distance(start_, endPoint_) / speed;
    // Moves happen in fixed steps, each seeing where the step before it left the body.
    co_await engine::wait::FixedStep();
    while (rb) {
        Step();
        // The turn depends on time, not on arrival: a leg of 2 units at speed 1 turns once t_ has
        // passed 2 seconds.
        if (t_ > moveTime_) {
            t_ = 0;
            moveTime_ = glm::distance(start_, endPoint_) / speed;
            target_ = forward_ ? start_ : endPoint_;
            forward_ = !forward_;
            if (sleep > 0) co_await engine::wait::Seconds(sleep);
        }
        // Also follows the pause, so the next move is made in a fixed step again.
        co_await engine::wait::FixedStep();
    }
}

}  // namespace game
