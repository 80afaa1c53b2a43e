/*
 * Each frame applies a small turn about the parent's Y axis, then renormalises so rounding errors
 * do not build up.
 */
#include "game/progression/turntable.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace game {

void Turntable::Update() {
    engine::Transform& t = transform();
    const float step = glm::radians(degreesPerSecond * world().time().unscaledDeltaTime);
    t.localRotation =
        glm::normalize(glm::angleAxis(step, engine::Vector3(0, 1, 0)) * t.localRotation);
}

}  // namespace game
