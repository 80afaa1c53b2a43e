#pragma once
// CollectAnimation: the reward burst. Icons burst out from the origin (this object) for
// EXPLODE_TIME seconds, then each flies to `target`; a step callback fires as each icon
// lands and a completion callback fires at the end.
//
// The icons are copies of the origin's first child (the icon template, kept hidden),
// made once in Awake: `amount` copies, hidden until a Collect. Positions are world
// units, which for an interface object are screen pixels: `moveSpeed` is pixels per
// second there, `radius` is in the origin's local units (canvas units).
//
// Timing of Collect with n icons and d = distance to the target / moveSpeed:
//   burst      0 .. 0.6 s, to a random point inside the ball of `radius` (game time)
//   icon i     flies from 0.6 + 0.08 i s and lands at d + 0.6 + 0.08 i s (game time)
//   completion d + 0.6 + 0.05 n s of real time (so with n > 1 it comes before the last
//              icons land: 1.6 s for the default 10 icons at d = 0.5 s)
// The step fraction of icon i is i / (n - 1); a lone icon passes 1 (it is the last).
// A second Collect while one runs restarts every icon at the origin; the earlier
// tweens are not stopped.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_event.h"

namespace game {

class CollectAnimation : public engine::Component {
  public:
    static constexpr float EXPLODE_TIME = 0.6f;  // seconds: the burst, and the base flight delay

    engine::Ref<engine::Transform> target;  // where the icons fly; none: they fly nowhere (stay)
    int32_t amount = 10;                    // number of icons
    float radius = 10;                      // burst radius, origin's local units
    bool autoStart = false;                 // Collect() at every enable
    engine::UiEvent completeEvent;          // fired at completion
    engine::UiEventOf<float> stepEvent;     // fired as each icon lands, with its fraction
    float moveSpeed = 1000;                 // world units per second
    float delay = 0;                        // real seconds before an automatic start
    std::vector<engine::Ref<engine::GameObject>> icons;  // made in Awake, in order

    // Plays the animation once; returns at once. Either callback may be empty. The
    // completion runs even when this object has gone by then (the caller's onComplete
    // is called; completeEvent only while this component lives).
    void Collect(std::function<void()> onComplete = {}, std::function<void(float)> onStep = {});

    void Awake() override;
    void OnEnable() override;

    // The seconds from Collect to the completion for n icons flying `distance`.
    float CompletionDelay(float distance, int n) const;
};

}  // namespace game
