#pragma once
// Looks of a walking ant: a tripod gait whose pace follows how fast the ant really
// moves, and the little puff an ant leaves when a spike gets it.

#include <vector>

#include "engine/core/world.h"

namespace game {

class AntWalk : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> legs;  // hips, left then right, front to back
    float strideDegrees = 28;
    float stepsPerUnit = 5.5f;  // gait cycles per unit travelled

    void Update() override;

private:
    engine::Vector3 lastPosition_{0};
    bool hasLast_ = false;
    float phase_ = 0;
};

// Grows, then shrinks to nothing and switches itself off.
class PuffEffect : public engine::Component {
public:
    float duration = 0.55f;
    void OnEnable() override { age_ = 0; }
    void Update() override;

private:
    float age_ = 0;
};

}  // namespace game
