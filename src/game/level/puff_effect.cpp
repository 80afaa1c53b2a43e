/*
 * Drives the scale from 0.4 up to 1.6 over the first 35% of `duration`, then evenly down to 0,
 * where the object is deactivated.
 */
#include "game/level/puff_effect.h"

#include <cmath>

namespace game {

void PuffEffect::Update() {
    age_ += world().time().deltaTime;
    const float t = age_ / duration;
    const float s =
        t < 0.35f ? 0.4f + t / 0.35f * 1.2f : 1.6f * std::max(0.0f, 1.0f - (t - 0.35f) / 0.65f);
    transform().localScale = engine::Vector3(s);
    if (t >= 1.0f) gameObject().SetActive(false);
}

}  // namespace game
