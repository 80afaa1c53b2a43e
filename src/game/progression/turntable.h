#pragma once
// Turntable: turns its object slowly about its up axis, on unscaled time, so a model
// shown in the interface (the shop's and the reward's previews) is seen from every side.

#include "engine/core/component.h"

namespace game {

class Turntable : public engine::Component {
  public:
    float degreesPerSecond = 30;

    void Update() override;
};

}  // namespace game
