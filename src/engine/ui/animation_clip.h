#pragma once
// Animation clips: keyframed tracks on objects below an animated root, and events at
// clip times. Clips are immutable once built and shared (ClipRef) by every copy of an
// animated object.
//
// A track names its object by a path of child names from the root ("" is the root
// itself, "Row/Rank" a grandchild); a path that does not resolve is skipped. Values are
// Vector4s read per property:
//   LocalPosition, LocalScale, LocalEulerAngles (degrees)  xyz
//   AnchoredPosition                                       xy   (RectTransform)
//   Alpha    x: the CanvasGroup's alpha, else the first Graphic's colour alpha
//   FillAmount x: the first Image's fillAmount
//   Active   x > 0.5: the object is active (held, not interpolated)
// Between two keys the value moves along the first key's ease (Linear unless set);
// before the first key and after the last one it holds.
//
// Events: at `time`, the animated object's components that implement
// AnimationEventReceiver get OnAnimationEvent(event) (and an Animator's listeners of
// that function name run). An event fires when the playhead passes its time going
// forwards, also at each pass through a looping clip; an event at 0 fires when the clip
// starts.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;

enum class AnimProperty : uint8_t {
    LocalPosition,
    LocalScale,
    LocalEulerAngles,
    AnchoredPosition,
    Alpha,
    FillAmount,
    Active
};
enum class WrapMode : uint8_t {
    Once,          // plays to the end, holds the last pose and stops
    Loop,          // starts over at the end
    PingPong,      // plays forwards and backwards in turn
    ClampForever,  // holds the last pose and keeps playing
};

struct Keyframe {
    float time = 0;  // seconds
    Vector4 value{0};
    Ease ease = Ease::Linear;  // towards the next key
};

struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<Keyframe> keys;  // in time order
    Vector4 Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; at least the last key's time
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    // Building helpers; each returns the clip for chaining and keeps `length` covering
    // every key and event.
    AnimationClip& AddTrack(std::string path, AnimProperty property, std::vector<Keyframe> keys);
    AnimationClip& AddEvent(float time, std::string function);

    // The clip time for `playTime` seconds of playing under the clip's wrap mode.
    float WrapTime(double playTime) const;
    // Applies every track at clip time `time` below `root`.
    void Sample(GameObject& root, float time) const;
    // Sends the events passed when playing from `fromPlayTime` (exclusive) to `toPlayTime`
    // (inclusive), in play order; a start before 0 includes events at 0.
    template <class Fn>
    void ForEachEvent(double fromPlayTime, double toPlayTime, Fn fn) const;
};

using ClipRef = std::shared_ptr<const AnimationClip>;

// Implemented by components that take animation events on the animated object.
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

// Delivers `event` to the receivers on `object`; returns how many took it.
int SendAnimationEvent(GameObject& object, const AnimationEvent& event);

template <class Fn>
void AnimationClip::ForEachEvent(double from, double to, Fn fn) const {
    if (events.empty() || to <= from) return;
    const bool repeats = wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong;
    const double period = wrapMode == WrapMode::PingPong ? 2.0 * length : length;
    if (!repeats || period <= 0) {
        for (const AnimationEvent& e : events)
            if (from < e.time && e.time <= to) fn(e);
        return;
    }
    // Each pass k plays the clip's events at k × period + time (forward passes only).
    const auto firstPass = static_cast<int64_t>(std::floor(std::max(0.0, from) / period));
    const auto lastPass = static_cast<int64_t>(std::floor(to / period));
    for (int64_t k = firstPass; k <= lastPass; ++k)
        for (const AnimationEvent& e : events) {
            const double at = static_cast<double>(k) * period + e.time;
            if (from < at && at <= to) fn(e);
        }
}

}  // namespace engine
