/*
 * Carries out the calls made on tween handles by looking up the node behind the id in the current
 * world's TweenSystem at each call. A handle holds no pointer, so a call after the tween has ended
 * finds no node and does nothing, or returns zero or false. Setters write straight into the node,
 * and the system reads those fields in its next update. The sequence methods are stricter: they
 * assert that the sequence is alive and has not begun, then add to its timeline.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/status.h"
#include "engine/core/world.h"
#include "engine/tween/tween_node.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

TweenNode* Live(TweenId id) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->Resolve(id) : nullptr;
}

const TweenNode* Root(const TweenNode* node) {
    while (node->parent) node = node->parent;
    return node;
}

// NaN and both infinities become 0, as do negative values, so a bad input cannot spread into the
// duration sums of a sequence.
double Sanitize(float seconds) {
    return std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
}

}  // namespace

bool Tween::IsActive() const {
    return Live(id_) != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenNode* node = Live(id_);
    // The root's flag decides, because the system tests paused on top-level nodes only and drives
    // nested ones from their sequence.
    return node && !Root(node)->paused;
}

void Tween::Kill(bool complete) {
    TweenSystem* system = TweenSystem::Current();
    if (!system) return;
    if (TweenNode* node = system->Resolve(id_)) system->Kill(*node, complete);
}

void Tween::Pause() {
    if (TweenNode* node = Live(id_)) node->paused = true;
}

void Tween::Play() {
    if (TweenNode* node = Live(id_)) node->paused = false;
}

float Tween::Elapsed() const {
    const TweenNode* node = Live(id_);
    // A nested tween has no running elapsed of its own; its position is lastLocal, which is -1
    // until the sequence first reaches it.
    return node ? static_cast<float>(node->parent ? std::max(0.0, node->lastLocal) : node->elapsed)
                : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenNode* node = Live(id_)) node->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenNode* node = Live(id_); node && !node->started) {
        // Nesting has already added this tween's total length to the sequence, so a later change
        // would leave the timeline with the wrong duration.
        ANTLINE_ASSERT(!node->parent,
                       "Tween::SetDelay: set the delay before appending the tween to a sequence");
        node->delay = Sanitize(seconds);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenNode* node = Live(id_); node && !node->started) {
        ANTLINE_ASSERT(!node->parent,
                       "Tween::SetLoops: set the loops before appending the tween to a sequence");
        // Any negative count means endless, and 0 is raised to 1.
        node->loops = loops < 0 ? -1 : std::max(1, loops);
        node->loopType = type;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenNode* node = Live(id_)) node->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenNode* node = Live(id_)) node->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    if (TweenNode* node = Live(id_)) {
        node->target = target;
        // Separates "never had a target" from "target was destroyed". Without it, a tween with no
        // target would look like one that lost it and would be stopped.
        node->hasTarget = target.id().IsValid();
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    TweenNode* node = Live(id_);
    World* world = World::TryCurrent();
    if (node && world && node->realTime != ignoreTimeScale) {
        node->realTime = ignoreTimeScale;
        // The two clocks have different readings, so the base must switch too. With game time at
        // 10 and real time at 100, the old base would make the next step 90 seconds long.
        node->lastClock = ignoreTimeScale ? world->time().realtimeSinceStartup : world->time().time;
    }
    return *this;
}

wait::Until Tween::WaitForCompletion() const {
    // The wait holds a copy of the id, so it still works when the handle it came from was a
    // temporary.
    const Tween self = *this;
    return wait::Until([self] { return !self.IsActive(); });
}

// ---- Sequence ---------------------------------------------------------------------------

namespace {
struct SequenceParts {
    TweenSystem* system;
    TweenNode* seq;
};
SequenceParts Parts(TweenId id, const char* what) {
    TweenSystem* system = TweenSystem::Current();
    TweenNode* seq = system ? system->Resolve(id) : nullptr;
    ANTLINE_ASSERT(seq != nullptr, what);
    ANTLINE_ASSERT(seq->kind == TweenNode::Kind::Sequence,
                   "Sequence: the handle is not a sequence");
    // The elapsed test also refuses a sequence that is still in its delay, where started is false
    // but time has been counted.
    ANTLINE_ASSERT(!seq->started && seq->elapsed == 0,
                   "Sequence: build the sequence before it starts playing");
    return {system, seq};
}
TweenNode& Child(TweenSystem& system, const Tween& tween) {
    TweenNode* child = system.Resolve(tween.id());
    ANTLINE_ASSERT(
        child != nullptr,
        "Sequence::Append/Insert: the tween has finished or was killed; add a fresh one");
    return *child;
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    auto [system, seq] = Parts(id_, "Sequence::Append: the sequence has finished or was killed");
    // The start is the current end of the timeline: appending 0.5 s and then 0.3 s puts them at 0
    // and 0.5 and makes the duration 0.8.
    system->Nest(*seq, Child(*system, tween), seq->duration);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    auto [system, seq] = Parts(id_, "Sequence::Insert: the sequence has finished or was killed");
    system->Nest(*seq, Child(*system, tween), Sanitize(atTime));
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    auto [system, seq] = Parts(id_, "Sequence::Join: the sequence has finished or was killed");
    // Only nesting a tween moves lastItemStart; intervals and callbacks leave it alone. After
    // appending 1 s and then 2 s, a joined tween starts at 1.
    system->Nest(*seq, Child(*system, tween), seq->lastItemStart);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto [system, seq] =
        Parts(id_, "Sequence::AppendInterval: the sequence has finished or was killed");
    // A gap is just extra length with no item, so one at the very end still delays completion.
    seq->duration += Sanitize(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto [system, seq] =
        Parts(id_, "Sequence::AppendCallback: the sequence has finished or was killed");
    seq->items.push_back(SequenceItem{seq->duration, nullptr, std::move(fn)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    auto [system, seq] =
        Parts(id_, "Sequence::InsertCallback: the sequence has finished or was killed");
    const double at = Sanitize(atTime);
    seq->items.push_back(SequenceItem{at, nullptr, std::move(fn)});
    // Extends the timeline where needed so that the playhead gets as far as the callback.
    seq->duration = std::max(seq->duration, at);
    return *this;
}

float Sequence::Duration() const {
    const TweenNode* node = Live(id_);
    return node ? static_cast<float>(node->duration) : 0.0f;
}

}  // namespace engine
