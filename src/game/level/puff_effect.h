#pragma once
// The little puff an ant leaves when a spike gets it.

#include "engine/core/world.h"

namespace game {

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
