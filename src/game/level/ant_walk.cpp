/*
 * Drives the leg swing from distance covered, so a standing ant's legs stay still, and the puff's
 * scale from its age.
 */
#include "game/level/ant_walk.h"

#include <cmath>

namespace game {

void AntWalk::Update() {
    const engine::Vector3 p = transform().position();
    // The first frame has no earlier position, so it counts as no movement.
    const float moved = hasLast_ ? glm::distance(p, lastPosition_) : 0.0f;
    lastPosition_ = p;
    hasLast_ = true;
    // A full cycle is 2 pi: moving 0.1 units at 5.5 cycles per unit adds about 3.46 radians.
    phase_ += moved * stepsPerUnit * 6.2831853f;
    // Legs 0, 2 and 4 (a tripod) swing against legs 1, 3 and 5.
    for (size_t i = 0; i < legs.size(); ++i) {
        engine::Transform* hip = legs[i].Get();
        if (!hip) continue;
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        const float swing = strideDegrees * std::sin(phase_) * sign;
        hip->SetLocalEulerAngles({0, swing, 0});
    }
    const float bob = 0.006f * std::fabs(std::sin(phase_));
    transform().localPosition.y = bob;
}

void PuffEffect::Update() {
    age_ += world().time().deltaTime;
    const float t = age_ / duration;
    // Rises from 0.4 to 1.6 at t = 0.35, then falls to 0 at t = 1.
    const float s = t < 0.35f ? 0.4f + t / 0.35f * 1.2f : 1.6f * std::max(0.0f, 1.0f - (t - 0.35f) / 0.65f);
    transform().localScale = engine::Vector3(s);
    if (t >= 1.0f) gameObject().SetActive(false);
}

}  // namespace game
