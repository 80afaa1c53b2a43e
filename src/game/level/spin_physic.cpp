/*
 * Turns a rigidbody at a steady rate from a routine that runs once per fixed step. The goal is
 * worked out anew each time from the current yaw, so it is never reached and the step limit in
 * RotateTowards sets the pace.
 */
#include "game/level/spin_physic.h"

#include <cmath>

#include "engine/physics/collider.h"

namespace game {

engine::Quaternion RotateTowards(const engine::Quaternion& from, const engine::Quaternion& to,
                                 float maxDegrees) {
    // q and -q are the same rotation, hence the absolute value; the cap at 1 keeps rounding from
    // giving acos an input it cannot take.
    const float d = std::min(1.0f, std::fabs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * std::acos(d));
    // Avoids dividing by an angle of almost zero.
    if (angle <= 1e-4f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

void SpinPhysic::Start() {
    StartRoutine(Run());
}

engine::Routine SpinPhysic::Run() {
    rb = GetComponent<engine::Rigidbody>();
    if (!rb) co_return;
    if (delay > 0) co_await engine::wait::Seconds(delay);
    co_await engine::wait::FixedStep();
    // Ends the routine once the body no longer exists.
    while (engine::Rigidbody* body = rb.Get()) {
        const engine::Vector3 f = transform().localRotation * engine::kForward;
        const float yaw = glm::degrees(std::atan2(f.x, f.z));
        const engine::Quaternion goal = glm::angleAxis(glm::radians(yaw + 90.0f), engine::kUp);
        body->MoveRotation(
            RotateTowards(transform().rotation(), goal, speed * world().time().fixedDeltaTime));
        co_await engine::wait::FixedStep();
    }
}

}  // namespace game
