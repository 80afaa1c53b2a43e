/*
 * Turns calls such as Move or Path into nodes of the current world's TweenSystem and hands back
 * handles to them. Each plain tween goes through detail::MakeTweener with up to two callbacks:
 * capture reads the start value, then apply writes the blended value for an eased fraction, so
 * capture has to run first. The builders create the system when it is missing, while Kill,
 * IsTweening, KillAll and ActiveCount only look it up and treat a missing one as having no tweens.
 */
#include "engine/tween/tweens.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/tween/tween_node.h"
#include "engine/tween/tween_system.h"

namespace engine::Tweens {
namespace {

double Seconds(float s) {
    return std::isfinite(s) ? std::max(0.0f, s) : 0.0;
}

// A transform tween: reads and writes through a handle, so a destroyed transform is
// never touched even before the system notices.
template <class T, class Get, class Set>
Tween TransformTween(Transform& transform, T end, float duration, Get get, Set set) {
    Ref<Transform> ref(&transform);
    // Both closures need the same start value, and a captured copy in each would leave apply with
    // one that capture never fills in, so they share it through a pointer.
    auto from = std::make_shared<T>();
    return detail::MakeTweener(
        duration,
        [ref, from, get] {
            if (Transform* t = ref.Get()) *from = get(*t);
        },
        [ref, from, end, set](float k) {
            if (Transform* t = ref.Get()) set(*t, detail::Lerp(*from, end, k));
        },
        &transform);
}

struct PathState {
    std::vector<Vector3> points;  // the start point first
    std::vector<float> lengths;   // cumulative, lengths[i] = distance up to points[i]
    // Finds the segment that holds the distance k * total, then blends inside it. Points (0,0,0),
    // (3,0,0), (3,1,0) give lengths 0, 3, 4; k = 0.875 gives s = 3.5, which skips segment 1 and
    // lands halfway along segment 2, at (3, 0.5, 0). Needs at least one entry in lengths.
    Vector3 At(float k) const {
        const float total = lengths.back();
        if (total <= 0) return points.back();
        // The clamp keeps an ease that overshoots, such as InOutBack, on the path; the plain Lerp
        // tweens do go past their end.
        const float s = std::clamp(k, 0.0f, 1.0f) * total;
        for (size_t i = 1; i < points.size(); ++i) {
            if (s > lengths[i] && i + 1 < points.size()) continue;
            const float seg = lengths[i] - lengths[i - 1];
            const float f = seg > 0 ? (s - lengths[i - 1]) / seg : 1.0f;
            return points[i - 1] + (points[i] - points[i - 1]) * std::clamp(f, 0.0f, 1.0f);
        }
        return points.back();
    }
};

Tween PathTween(Transform& transform, std::vector<Vector3> points, float duration, bool local) {
    Ref<Transform> ref(&transform);
    auto state = std::make_shared<PathState>();
    state->points = std::move(points);
    return detail::MakeTweener(
        duration,
        [ref, state, local] {
            Transform* t = ref.Get();
            if (!t) return;
            // Until now points holds just the caller's points; the start goes in front so that
            // lengths lines up with it index by index.
            state->points.insert(state->points.begin(), local ? t->localPosition : t->position());
            state->lengths.assign(1, 0.0f);
            for (size_t i = 1; i < state->points.size(); ++i)
                state->lengths.push_back(state->lengths.back() +
                                         glm::length(state->points[i] - state->points[i - 1]));
        },
        [ref, state, local](float k) {
            Transform* t = ref.Get();
            // lengths stays empty until capture has run with a live transform, and At reads
            // lengths.back().
            if (!t || state->lengths.empty()) return;
            const Vector3 p = state->At(k);
            if (local)
                t->localPosition = p;
            else
                t->SetPosition(p);
        },
        &transform);
}

}  // namespace

namespace detail {
Tween MakeTweener(float duration, std::function<void()> capture, std::function<void(float)> apply,
                  const Object* target) {
    World& world = World::Current();
    TweenNode& node = world.GetOrAddSystem<TweenSystem>().Create(world, false);
    node.duration = Seconds(duration);
    node.capture = std::move(capture);
    node.apply = std::move(apply);
    if (target) {
        node.target = Ref<Object>(target);
        // Tells a tween that never had a target from one whose target is gone, as an empty Ref
        // looks the same in both cases.
        node.hasTarget = true;
    }
    return Tween(node.id);
}
}  // namespace detail

Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return detail::MakeTweener(
        duration, nullptr,
        [from, to, onValue = std::move(onValue)](float k) {
            if (onValue) onValue(detail::Lerp(from, to, k));
        },
        nullptr);
}

Tween LocalMove(Transform& transform, const Vector3& end, float duration) {
    return TransformTween(
        transform, end, duration, [](Transform& t) { return t.localPosition; },
        [](Transform& t, const Vector3& v) { t.localPosition = v; });
}

Tween Move(Transform& transform, const Vector3& worldEnd, float duration) {
    return TransformTween(
        transform, worldEnd, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); });
}

Tween Scale(Transform& transform, const Vector3& end, float duration) {
    return TransformTween(
        transform, end, duration, [](Transform& t) { return t.localScale; },
        [](Transform& t, const Vector3& v) { t.localScale = v; });
}

Tween Scale(Transform& transform, float uniformEnd, float duration) {
    return Scale(transform, Vector3(uniformEnd), duration);
}

// The start is worked out from the quaternion, so it comes back as an equivalent angle, not the
// one once set: a rotation of 270 about z reads as -90, and a tween to 270 then makes a full turn.
Tween LocalRotate(Transform& transform, const Vector3& eulerEnd, float duration) {
    return TransformTween(
        transform, eulerEnd, duration,
        [](Transform& t) { return glm::degrees(glm::eulerAngles(t.localRotation)); },
        [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); });
}

Tween Path(Transform& transform, std::vector<Vector3> points, float duration, int /*resolution*/) {
    return PathTween(transform, std::move(points), duration, false);
}

Tween LocalPath(Transform& transform, std::vector<Vector3> points, float duration,
                int /*resolution*/) {
    return PathTween(transform, std::move(points), duration, true);
}

Sequence NewSequence() {
    World& world = World::Current();
    return Sequence(world.GetOrAddSystem<TweenSystem>().Create(world, true).id);
}

Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    // A zero-length tween with nothing to capture or apply: the delay does the waiting and
    // OnComplete runs fn. It has no target, so Kill(target) can't reach it unless the caller sets
    // one.
    Tween t = detail::MakeTweener(0, nullptr, nullptr, nullptr);
    t.SetDelay(seconds).OnComplete(std::move(fn)).SetUpdate(ignoreTimeScale);
    return t;
}

int Kill(const Object* target, bool complete) {
    if (!target) return 0;
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillTarget(target->id(), complete) : 0;
}

bool IsTweening(const Object* target) {
    TweenSystem* system = TweenSystem::Current();
    return target && system && system->IsTweening(target->id());
}

void KillAll(bool complete) {
    if (TweenSystem* system = TweenSystem::Current()) system->KillAll(complete);
}

size_t ActiveCount() {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->ActiveCount() : 0;
}

}  // namespace engine::Tweens
