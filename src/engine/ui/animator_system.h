#pragma once
// AnimatorSystem: plays every enabled Animator and LegacyAnimation of a world.
//
// Players register themselves while enabled. Each frame, in AfterUpdate (after the
// event system, before tweens), each player advances by the frame's scaled deltaTime,
// or unscaledDeltaTime with unscaledTime set, in the order they were enabled.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/update_order.h"
#include "engine/core/world.h"

namespace engine {

// Base of the components the system plays.
class AnimationPlayer : public Component {
  public:
    bool unscaledTime = false;
    // Advances the player by `dt` seconds and applies its pose.
    virtual void StepAnimation(float dt) = 0;
};

class AnimatorSystem final : public WorldSystem {
  public:
    void Register(AnimationPlayer& player);
    void Unregister(AnimationPlayer& player);
    size_t playerCount() const;

    void AfterUpdate(World& world) override;
    int Order() const override { return update_order::ANIMATOR; }

  private:
    std::vector<Ref<AnimationPlayer>> players_;
};

}  // namespace engine
