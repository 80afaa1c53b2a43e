#pragma once
// Easing curves of the tween engine: the classic set of sine, power, expo, circ,
// elastic, back and bounce curves, each in, out and in-out.
//
// EvaluateEase maps a normalised time t in [0, 1] to an eased fraction; every curve
// gives 0 at t = 0 and 1 at t = 1. Back and Elastic curves leave [0, 1] in between
// (overshoot), and tweens follow them there. Times outside [0, 1] are clamped first.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets unless told otherwise.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

float EvaluateEase(Ease ease, float t);

// "OutQuad" <-> Ease::OutQuad, for level and template data. Unknown names give none.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
