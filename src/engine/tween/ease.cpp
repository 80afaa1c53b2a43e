/*
 * Computes an eased fraction from a curve and a time, and converts between curves and their names.
 * Most curves are written once in their "in" form as a small lambda, and the out and inOut
 * adapters derive the other two forms from it. Bounce and elastic go the other way: their "out"
 * form is the base function and the "in" form is its mirror. There is no state, so results depend
 * on the arguments alone.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr float BACK = 1.70158f;  // the classic 10 % overshoot
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float ELASTIC_PERIOD = 0.3f;

float OutBounce(float t) {
    // Four parabolas with the same steepness, 7.5625 = 2.75 * 2.75, so this first one reaches 1 at
    // t = 1 / 2.75. Each later piece shifts t to its own low point and adds that point's height.
    // At the joint 2 / 2.75 the second gives 0.25 + 0.75 = 1 and the third 0.0625 + 0.9375 = 1, so
    // the curve has no jumps.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float OutElastic(float t) {
    // The formula alone would end at about 1.0005, not 1, so the ends are returned exactly.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    // A quarter period of shift starts the sine at -1, which makes the curve start at 0.
    const float s = ELASTIC_PERIOD / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * PI / ELASTIC_PERIOD) + 1;
}

// Indexed by the numeric value of Ease, in both directions, so the order must match the enum
// exactly. A new curve needs its entry at the same position in both.
constexpr std::array<std::string_view, 31> NAMES = {
    "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
    "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
    "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
    "InOutBounce",
};

}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The in-out curves are the in curve on the first half, mirrored on the second.
    auto inOut = [t](auto in) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
    // Runs the in curve backwards and upside down: the cubic at t = 0.5 becomes 1 - 0.125 = 0.875.
    auto out = [t](auto in) { return 1 - in(1 - t); };
    auto pow = [](int n) { return [n](float x) { return std::pow(x, static_cast<float>(n)); }; };
    auto sine = [](float x) { return 1 - std::cos(x * PI / 2); };
    // The power is 2^-10, not 0, at x = 0, hence the separate case.
    auto expo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
    auto circ = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
    // Negative while x < BACK / (BACK + 1), about 0.63; at x = 0.5 it gives about -0.088. That dip
    // is the pull back before the move.
    auto back = [](float x) { return x * x * ((BACK + 1) * x - BACK); };
    // inOut halves the height of its curve, so the larger constant makes up for part of the lost
    // dip.
    auto backInOut = [](float x) { return x * x * ((BACK_IN_OUT + 1) * x - BACK_IN_OUT); };
    auto elastic = [](float x) { return 1 - OutElastic(1 - x); };
    auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return out(sine);
        case Ease::InOutSine:
            return inOut(sine);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return inOut(pow(2));
        case Ease::InCubic:
            return pow(3)(t);
        case Ease::OutCubic:
            return out(pow(3));
        case Ease::InOutCubic:
            return inOut(pow(3));
        case Ease::InQuart:
            return pow(4)(t);
        case Ease::OutQuart:
            return out(pow(4));
        case Ease::InOutQuart:
            return inOut(pow(4));
        case Ease::InQuint:
            return pow(5)(t);
        case Ease::OutQuint:
            return out(pow(5));
        case Ease::InOutQuint:
            return inOut(pow(5));
        case Ease::InExpo:
            return t >= 1 ? 1.0f : expo(t);
        case Ease::OutExpo:
            return t >= 1 ? 1.0f : out(expo);
        case Ease::InOutExpo:
            return t >= 1 ? 1.0f : inOut(expo);
        case Ease::InCirc:
            return circ(t);
        case Ease::OutCirc:
            return out(circ);
        case Ease::InOutCirc:
            return inOut(circ);
        case Ease::InElastic:
            return elastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return inOut(elastic);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return out(back);
        case Ease::InOutBack:
            return inOut(backInOut);
        case Ease::InBounce:
            return bounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return inOut(bounce);
    }
    // Reached when the value is no listed enumerator, for example a bad number cast to Ease; the
    // time then passes through as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < NAMES.size() ? NAMES[i] : std::string_view("Linear");
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The match is exact and case-sensitive, so "outquad" gives none.
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine
