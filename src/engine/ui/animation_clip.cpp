/*
 * Builds keyframed clips and applies their poses to objects. AddTrack keeps keys in time order,
 * which the binary search in Evaluate depends on. To show a pose, a caller maps its running play
 * time to a clip time with WrapTime and passes that to Sample, which evaluates each track and
 * writes the result to the object its path finds. Events take a separate route through
 * SendAnimationEvent, which hands one event to the components of a single object.
 */
#include "engine/ui/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine {

// Keys at 0 and 2 with values 0 and 10 give 2.5 at time 0.5 under a Linear ease, as k is 0.25. A
// track without keys gives zero.
Vector4 AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return Vector4(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two end checks above guarantee a key on both sides here. Where two inner keys share a
    // time, upper_bound lands past both, so the value jumps from the first to the second at that
    // instant.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property == AnimProperty::Active) return a.value;
    const float span = b.time - a.time;
    const float k = span > 0 ? EvaluateEase(a.ease, (time - a.time) / span) : 1.0f;
    return a.value + (b.value - a.value) * k;
}

AnimationClip& AnimationClip::AddTrack(std::string path, AnimProperty property,
                                       std::vector<Keyframe> keys) {
    // Stable, so keys with equal times keep the caller's order, which decides the direction of
    // such a jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!keys.empty()) length = std::max(length, keys.back().time);
    tracks.push_back(AnimationTrack{std::move(path), property, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string function) {
    AnimationEvent e;
    e.time = time;
    e.function = std::move(function);
    length = std::max(length, time);
    events.push_back(std::move(e));
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return *this;
}

float AnimationClip::WrapTime(double t) const {
    if (length <= 0) return 0;
    t = std::max(0.0, t);
    switch (wrapMode) {
        case WrapMode::Loop:
            return static_cast<float>(std::fmod(t, static_cast<double>(length)));
        case WrapMode::PingPong: {
            // With a length of 2, play time 3 gives p = 3, past the turn, so the clip time is 4 -
            // 3 = 1.
            const double p = std::fmod(t, 2.0 * length);
            return static_cast<float>(p <= length ? p : 2.0 * length - p);
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return static_cast<float>(std::min(t, static_cast<double>(length)));
    }
    return 0;
}

void AnimationClip::Sample(GameObject& root, float time) const {
    // Tracks are applied in the order added, so a later one wins over an earlier one on the same
    // property.
    for (const AnimationTrack& track : tracks) {
        Transform* t = track.path.empty() ? &root.transform() : root.transform().Find(track.path);
        if (!t) continue;
        GameObject& go = t->gameObject();
        const Vector4 v = track.Evaluate(time);
        switch (track.property) {
            case AnimProperty::LocalPosition:
                t->localPosition = Vector3(v);
                break;
            case AnimProperty::LocalScale:
                t->localScale = Vector3(v);
                break;
            case AnimProperty::LocalEulerAngles:
                t->SetLocalEulerAngles(Vector3(v));
                break;
            case AnimProperty::AnchoredPosition:
                RectTransform::Of(go).SetAnchoredPosition(Vector2(v));
                break;
            case AnimProperty::Alpha:
                if (CanvasGroup* g = go.GetComponent<CanvasGroup>())
                    g->alpha = v.x;
                else if (Graphic* gr = go.GetComponent<Graphic>())
                    gr->color.a = v.x;
                break;
            case AnimProperty::FillAmount:
                if (UiImage* img = go.GetComponent<UiImage>()) img->fillAmount = v.x;
                break;
            case AnimProperty::Active:
                // Sampling is repeated as the clip plays, so SetActive is called only when the
                // state really changes.
                if (go.activeSelf() != (v.x > 0.5f)) go.SetActive(v.x > 0.5f);
                break;
        }
    }
}

int SendAnimationEvent(GameObject& object, const AnimationEvent& event) {
    int taken = 0;
    // Receivers may add or remove components; walk a snapshot of handles.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object.components())
        if (dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
    // A receiver added during delivery misses this event, and one destroyed or disabled by an
    // earlier receiver is skipped.
    for (const Ref<Component>& r : receivers)
        if (Component* c = r.Get(); c && c->enabled()) {
            dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(event);
            ++taken;
        }
    return taken;
}

}  // namespace engine
