/*
 * Advances one clip by elapsed time, sends the events it passed, then poses the object. Play only
 * picks the clip and rewinds it, so the pose changes in the next StepAnimation. The component is
 * registered with the world's AnimatorSystem from OnEnable to OnDisable.
 */
#include "engine/ui/legacy_animation.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

LegacyAnimation& LegacyAnimation::AddClip(ClipRef c) {
    if (c && clip.empty()) clip = c->name;
    clips.push_back(std::move(c));
    return *this;
}

bool LegacyAnimation::Play(const std::string& name) {
    const std::string& wanted = name.empty() ? clip : name;
    for (const ClipRef& c : clips)
        if (c && c->name == wanted) {
            playing_ = c;
            playTime_ = 0;
            fresh_ = true;
            return true;
        }
    std::fprintf(
        stderr,
        "[warning] The animation state %s could not be played because it couldn't be found!\n",
        wanted.c_str());
    return false;
}

void LegacyAnimation::Stop() {
    playing_.reset();
    fresh_ = false;
    playTime_ = 0;
}

void LegacyAnimation::StepAnimation(float dt) {
    if (!playing_) return;
    const ClipRef c = playing_;  // a receiver may stop or switch the clip
    // A fresh clip stays at time 0 for this step, so -1 as the lower bound gives events at time 0
    // a range that is not empty.
    const double from = fresh_ ? -1.0 : playTime_;
    if (!fresh_) playTime_ += dt;
    fresh_ = false;
    const double to = playTime_;
    std::vector<AnimationEvent> due;
    c->ForEachEvent(from, to, [&](const AnimationEvent& e) { due.push_back(e); });
    // A receiver may destroy or disable this component, so the weak check comes before members are
    // touched again.
    const Ref<LegacyAnimation> self(this);
    for (const AnimationEvent& e : due) {
        if (!self || !isActiveAndEnabled()) return;
        SendAnimationEvent(gameObject(), e);
    }
    if (!self || !isActiveAndEnabled() || playing_ != c) return;
    c->Sample(gameObject(), c->WrapTime(playTime_));
    // Sampling comes first, so the last pose is applied before playback ends.
    if (c->wrapMode == WrapMode::Once && playTime_ >= c->length) Stop();
}

void LegacyAnimation::OnEnable() {
    world().GetOrAddSystem<AnimatorSystem>().Register(*this);
    if (playAutomatically && !playing_ && !clip.empty()) Play(clip);
}

void LegacyAnimation::OnDisable() {
    if (AnimatorSystem* sys = world().GetSystem<AnimatorSystem>()) sys->Unregister(*this);
    Stop();
}

}  // namespace engine
