#pragma once
// Patrol: moves an object back and forth between its home and `end` on a looping tween.
// One loop is two legs, each after a pause of `sleep`: out to `end` in `time` seconds,
// then back home in `time` seconds, so it lasts 2 × (sleep + time). `ease` shapes each
// leg and also the loop as a whole (a non-linear ease therefore bends both). The loop
// starts before the first frame, after `delay` seconds, and runs until the moving
// object (or this component) is destroyed.
//
// Positions are local: home is this component's own local position, `end` is in the
// moving object's parent space.

#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace game {

class Patrol : public engine::Component {
  public:
    engine::Vector3 end{0};
    float time = 1;
    float sleep = 0.25f;
    float delay = 0;
    engine::Ease ease = engine::Ease::Linear;
    engine::Ref<engine::Transform> move;
    engine::Sequence mySequence;

    void Start() override;
};

}  // namespace game
