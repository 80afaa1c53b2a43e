#pragma once
// Builders of the tween engine, for the current world (World::Current()).
//
//   Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f);
//   Tweens::Value(0, 1, 0.35f, [](float a) { glowAlpha = a; }).SetLoops(-1, LoopType::Yoyo);
//   Tweens::Scale(dot.transform(), 1.1f, 0.35f).SetDelay(1).SetEase(Ease::InOutBack);
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::LocalMove(t, end, 1).SetDelay(0.25f)).Append(...).SetLoops(-1);
//   Tweens::DelayedCall(1.5f, [] { ... });   // real time by default
//
// Every builder returns a handle to a tween that starts playing in the next tween update
// with the default ease (OutQuad, Linear for sequences), no delay, one loop. Durations
// are seconds; a negative or non-finite duration counts as 0 (the tween completes at
// its first update). Tweens of a Transform (and, in engine/ui, of a widget) target that
// component: they stop silently once it is destroyed.

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/tween/tween.h"

namespace engine::Tweens {

namespace detail {
// A tweener from start value to end value: `capture` reads the start value when the
// delay is over, `apply` writes the value at an eased fraction.
Tween MakeTweener(float duration, std::function<void()> capture, std::function<void(float)> apply,
                  const Object* target);

inline float Lerp(float a, float b, float k) {
    return a + (b - a) * k;
}
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float k) {
    return a + (b - a) * k;
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float k) {
    return a + (b - a) * k;
}
inline Vector4 Lerp(const Vector4& a, const Vector4& b, float k) {
    return a + (b - a) * k;
}
inline Color Lerp(const Color& a, const Color& b, float k) {
    return {Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)};
}
template <class T>
inline constexpr bool IS_TWEENABLE =
    std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Vector4> || std::is_same_v<T, Color>;
}  // namespace detail

// Tweens whatever `getter` reads and `setter` writes, from the value read when the
// delay is over to `end`. T is float, Vector2, Vector3, Vector4 or Color (write 1.0f,
// not 1.0). The getter and setter must stay callable while the tween runs: give the
// tween a target (SetTarget) when they reach into an object that may be destroyed.
template <class T, class Getter, class Setter>
Tween To(Getter getter, Setter setter, T end, float duration) {
    static_assert(detail::IS_TWEENABLE<T>,
                  "Tweens::To: the end value must be a float, Vector2, Vector3, Vector4 or Color");
    struct State {
        Getter get;
        Setter set;
        T from;
        T to;
    };
    auto state = std::make_shared<State>(State{std::move(getter), std::move(setter), T{}, end});
    return detail::MakeTweener(
        duration, [state] { state->from = static_cast<T>(state->get()); },
        [state](float k) { state->set(detail::Lerp(state->from, state->to, k)); }, nullptr);
}

// A number from `from` to `to`, handed to `onValue` at every update.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

Tween LocalMove(Transform& transform, const Vector3& end, float duration);
Tween Move(Transform& transform, const Vector3& worldEnd, float duration);
Tween Scale(Transform& transform, const Vector3& end, float duration);
Tween Scale(Transform& transform, float uniformEnd, float duration);
// Local Euler angles in degrees, interpolated per axis (so 0 -> 360 turns once).
Tween LocalRotate(Transform& transform, const Vector3& eulerEnd, float duration);

// Moves along straight segments from where the transform is when the delay is over
// through `points` in order, at constant speed along the path (the ease applies to
// the distance travelled). Path uses world positions, LocalPath local ones. A curved
// path would use `resolution` samples per segment; straight segments need none.
Tween Path(Transform& transform, std::vector<Vector3> points, float duration, int resolution = 10);
Tween LocalPath(Transform& transform, std::vector<Vector3> points, float duration,
                int resolution = 10);

Sequence NewSequence();

// Calls `fn` after `seconds`, on real time unless ignoreTimeScale is false.
Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = true);

// Kill and IsTweening see tweens and sequences by their own target; a tween inside a
// sequence is reached through its sequence (which stops anyway once any of its tweens'
// targets is destroyed).
// Kills every top-level tween (and sequence) targeting `target`; returns how many.
int Kill(const Object* target, bool complete = false);
bool IsTweening(const Object* target);
void KillAll(bool complete = false);
// Active top-level tweens of the current world.
size_t ActiveCount();

}  // namespace engine::Tweens
