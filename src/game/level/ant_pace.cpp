/*
 * Copies an ant's pace out, scales it and writes it back; without a NavAgent only the refresh time
 * is carried over.
 */
#include "game/level/ant_pace.h"

#include "game/level/ant.h"

namespace game {

AntPace AntPace::Of(Ant& ant) {
    AntPace pace;
    pace.refreshTargetTime = ant.refreshTargetTime;
    // A template never wakes, so its `agent` is not set.
    if (const engine::NavAgent* a = ant.GetComponent<engine::NavAgent>()) {
        pace.speed = a->speed;
        pace.acceleration = a->acceleration;
        pace.angularSpeed = a->angularSpeed;
    }
    return pace;
}

AntPace AntPace::Faster(float k) const {
    // Also keeps the division below away from zero.
    if (k <= 0) return *this;
    // With k = 2, speed 3 and acceleration 8 become 6 and 32, so speed squared over acceleration
    // stays 1.125.
    return {speed * k, acceleration * k * k, angularSpeed * k, refreshTargetTime / k};
}

void AntPace::ApplyTo(Ant& ant) const {
    ant.refreshTargetTime = refreshTargetTime;
    if (engine::NavAgent* a = ant.GetComponent<engine::NavAgent>()) {
        a->speed = speed;
        a->acceleration = acceleration;
        a->angularSpeed = angularSpeed;
    }
}

}  // namespace game
