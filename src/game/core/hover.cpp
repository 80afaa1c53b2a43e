#include "game/core/hover.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

void Hover::Awake() {
    rest_ = transform().localPosition;
    restRotation_ = transform().localRotation;
}

void Hover::Update() {
    age_ += world().time().deltaTime;
    const float phase = period > 0 ? 6.2831853f * age_ / period : 0.0f;
    transform().localPosition = rest_ + engine::Vector3(0, height * std::sin(phase), 0);
    // The turn is about the parent's vertical, whatever tilt the object rests at.
    const float turn = std::fmod(turnSpeed * age_, 360.0f) * 0.017453293f;
    transform().localRotation = glm::angleAxis(turn, engine::kUp) * restRotation_;
}

}  // namespace game
