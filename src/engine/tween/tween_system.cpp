/*
 * Owns the tween nodes in numbered slots and plays them once per frame. AfterUpdate steps each
 * live top-level node by its clock, Advance decides whether the delay or the end is reached, and
 * Goto applies the state for a given time. For a sequence, Goto moves a playhead over the items
 * and drives nested tweens through Goto again. User callbacks run in the middle of all this and
 * may kill or create tweens, so the code tests for death after them. Dead nodes keep their memory
 * until Purge at the end of the pass.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/status.h"
#include "engine/tween/tween_node.h"

namespace engine {
namespace {

// Frame times summed in floating point land a hair short of round durations; a tween
// this close to its end counts as done.
constexpr double END_TOLERANCE = 1e-5;

uint32_t NextGeneration() {
    static uint32_t generation = 0;
    // Skips 0 when the counter wraps, since 0 marks an invalid id.
    if (++generation == 0) ++generation;
    return generation;
}

bool Dead(const TweenNode* node) {
    // Killing a sequence marks only its own node, so a nested tween learns of it by walking up its
    // parents.
    for (; node; node = node->parent)
        if (node->dead) return true;
    return false;
}

}  // namespace

double TweenNode::TotalDuration() const {
    // With infinity, no playing time ever counts as the end.
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

TweenSystem::TweenSystem() {
    // Slot 0 stays empty for good; loops that visit nodes by index therefore start at 1.
    slots_.emplace_back();
}
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
    World* world = World::TryCurrent();
    return world ? world->GetSystem<TweenSystem>() : nullptr;
}

TweenNode& TweenSystem::Create(World& world, bool sequence) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    auto node = std::make_unique<TweenNode>();
    // A fresh generation in a reused slot makes handles to the previous tenant fail in Resolve.
    node->id = TweenId{index, NextGeneration()};
    if (sequence) {
        node->kind = TweenNode::Kind::Sequence;
        node->ease = Ease::Linear;
    }
    node->bornTick = tick_;
    node->lastClock = world.time().time;
    // Each node is allocated on its own, so references to it stay valid when a callback creates
    // tweens and slots_ grows.
    slots_[index] = std::move(node);
    return *slots_[index];
}

TweenNode* TweenSystem::Resolve(TweenId id) const {
    if (!id.IsValid() || id.index >= slots_.size()) return nullptr;
    TweenNode* node = slots_[id.index].get();
    if (!node || node->id.generation != id.generation || Dead(node)) return nullptr;
    return node;
}

size_t TweenSystem::ActiveCount() const {
    return static_cast<size_t>(std::count_if(
        slots_.begin(), slots_.end(), [](const auto& n) { return n && !n->parent && !n->dead; }));
}

void TweenSystem::AfterUpdate(World& world) {
    ++tick_;
    updating_ = true;
    // Tweens made during this pass (bornTick == tick_) wait for the next frame.
    const size_t n = slots_.size();
    for (size_t i = 1; i < n; ++i) {
        TweenNode* node = slots_[i].get();
        // Limiting the loop to n is not enough, because a tween made in a callback can take a free
        // slot below n; bornTick catches that case. Nested nodes are skipped since their sequence
        // moves them.
        if (!node || node->dead || node->parent || node->bornTick >= tick_) continue;
        Step(*node, world);
    }
    updating_ = false;
    Purge();
}

void TweenSystem::Step(TweenNode& node, World& world) {
    const double clock = node.realTime ? world.time().realtimeSinceStartup : world.time().time;
    const double dt = clock - node.lastClock;
    // Updated before the pause test, so the time spent paused is dropped and play resumes without
    // a jump.
    node.lastClock = clock;
    if (node.paused) return;
    if (TargetLost(node)) {
        node.dead = true;
        return;
    }
    // A clock that steps back adds nothing, so elapsed never shrinks here.
    node.elapsed += std::max(0.0, dt);
    Advance(node, node.elapsed);
}

void TweenSystem::Advance(TweenNode& node, double t) {
    const double total = node.TotalDuration();
    // Snaps to the exact end: with a total of 0.5, a time of 0.499995 becomes 0.5, so the last
    // value is applied in full.
    if (t + END_TOLERANCE >= total) t = total;
    if (t < node.delay && t < total) return;
    // While this is set, Kill with complete only leaves a request instead of entering Goto a
    // second time from a callback.
    node.evaluating = true;
    Goto(node, t);
    node.evaluating = false;
    if (node.dead) return;
    // A callback asked for completion during the Goto above; now that it has returned, the node is
    // played to its end.
    if (node.pendingComplete) {
        node.pendingComplete = false;
        t = total;
        node.elapsed = total;
        node.evaluating = true;
        Goto(node, t);
        node.evaluating = false;
        if (node.dead) return;
    }
    if (t >= total) Finish(node);
}

void TweenSystem::Goto(TweenNode& node, double t) {
    if (!node.started) {
        node.started = true;
        if (node.capture) node.capture();
        // Reading the start value runs outside code, which may have killed this tween or its
        // sequence.
        if (Dead(&node)) return;
    }
    const double u = std::max(0.0, t - node.delay);
    int64_t loop = 0;
    double local = node.duration;
    if (node.duration > 0) {
        // Holds the end in the last loop. With delay 1, duration 2 and 3 loops, t = 6 gives u = 5,
        // loop 2, local 1; t = 7 gives u = 6, which would floor to a fourth loop at local 0, but
        // stays in loop 2 at local 2.
        if (node.loops >= 0 && u >= node.duration * node.loops) {
            loop = node.loops - 1;
        } else {
            loop = static_cast<int64_t>(std::floor(u / node.duration));
            local = u - static_cast<double>(loop) * node.duration;
        }
    }
    const bool reversed = node.loopType == LoopType::Yoyo && (loop % 2) == 1;
    // A yoyo with an even number of loops ends here at position 0, back on its start value.
    const double pos = reversed ? node.duration - local : local;
    // A zero duration counts as fully played, which also avoids dividing by zero.
    const float fraction = node.duration > 0 ? static_cast<float>(pos / node.duration) : 1.0f;

    if (node.kind == TweenNode::Kind::Tweener) {
        if (node.apply) node.apply(EvaluateEase(node.ease, fraction));
    } else {
        if (node.lastLoop >= 0 && loop != node.lastLoop) {
            // A new loop: finish the previous one (its last callbacks and completions),
            // then, when restarting, rewind the timeline (last item first).
            const bool wasReversed = node.loopType == LoopType::Yoyo && (node.lastLoop % 2) == 1;
            MoveTimeline(node, node.seqTime, wasReversed ? 0.0 : node.duration);
            if (Dead(&node)) return;
            if (node.loopType == LoopType::Restart) {
                MoveTimeline(node, node.seqTime, 0);
                if (Dead(&node)) return;
                // Callbacks fire when from < start, so after the rewind to 0 one placed at 0 would
                // be missed; -1 lets it fire again in the new loop.
                node.seqTime = -1;
            }
        }
        const double eased =
            node.duration > 0 ? EvaluateEase(node.ease, fraction) * node.duration : 0.0;
        MoveTimeline(node, node.seqTime, eased);
    }
    node.lastLoop = loop;
    if (node.onUpdate && !Dead(&node)) node.onUpdate();
}

void TweenSystem::MoveTimeline(TweenNode& seq, double from, double to) {
    const bool backward = to < from;
    const size_t n = seq.items.size();
    for (size_t j = 0; j < n; ++j) {
        if (Dead(&seq)) return;
        // Going back, later items are undone first. If two tweens move the same property, the
        // earlier one then writes last and its start value remains.
        SequenceItem& item = seq.items[backward ? n - 1 - j : j];
        if (!item.node) {
            // The range excludes from and includes to, so a callback at 0.5 fires on the step 0.4
            // to 0.5 and not again on 0.5 to 0.6.
            if (!backward && from < item.start && item.start <= to && item.callback) {
                // Called through a copy, as the item keeps its function for later loops.
                auto fn = item.callback;
                fn();
            }
            continue;
        }
        TweenNode& child = *item.node;
        // An untouched child waits for the playhead, so its start value is read only once the
        // items before it have had their effect.
        if (!child.started && to < item.start) continue;
        // Clamping finishes a child that one long step jumps over: start 1, length 0.5 and a
        // playhead at 2 give 0.5, its end.
        DriveNested(child, std::clamp(to - item.start, 0.0, child.TotalDuration()));
    }
    seq.seqTime = to;
}

void TweenSystem::DriveNested(TweenNode& child, double local) {
    // A finished child is clamped to the same time on each step; returning here stops it from
    // overwriting a later tween of the same property.
    if (local == child.lastLocal) return;
    child.lastLocal = local;
    const double total = child.TotalDuration();
    if (local < child.delay && local < total) {
        // Played back into its delay: show its start value again.
        if (child.started) Goto(child, child.delay);
        child.completed = false;
        return;
    }
    Goto(child, local);
    if (Dead(&child)) return;
    if (local < total) {
        // Moving back from the end clears the flag, so onComplete runs again when the next loop
        // gets there.
        child.completed = false;
    } else if (!child.completed) {
        child.completed = true;
        if (child.onComplete) {
            auto fn = child.onComplete;
            fn();
        }
    }
}

void TweenSystem::Finish(TweenNode& node) {
    node.completed = true;
    // Marked dead before the callback, so the handle already reads as inactive inside it and
    // killing it again does nothing.
    node.dead = true;
    if (node.onComplete) {
        // Moved out rather than copied, because a top-level tween completes just once.
        auto fn = std::move(node.onComplete);
        node.onComplete = nullptr;
        fn();
    }
}

bool TweenSystem::TargetLost(const TweenNode& node) const {
    if (node.hasTarget && !node.target) return true;
    // One lost target anywhere inside a sequence, at any depth, stops the whole sequence.
    for (const SequenceItem& item : node.items)
        if (item.node && TargetLost(*item.node)) return true;
    return false;
}

void TweenSystem::Kill(TweenNode& node, bool complete) {
    if (Dead(&node)) return;
    ANTLINE_ASSERT(!node.parent,
                   "Tween::Kill: this tween plays inside a sequence; kill the sequence instead");
    // Endless loops have no end state and a lost target has nothing to write to, so both fall
    // through to a plain stop.
    if (complete && node.loops >= 0 && !TargetLost(node)) {
        if (node.evaluating) {
            node.pendingComplete = true;  // the running update plays it to the end
            return;
        }
        const double total = node.TotalDuration();
        node.elapsed = total;
        node.evaluating = true;
        Goto(node, total);
        node.evaluating = false;
        // A callback during the jump may have killed the node outright; then onComplete must not
        // run.
        if (!node.dead) Finish(node);
        return;
    }
    node.dead = true;
}

int TweenSystem::KillTarget(ObjectId target, bool complete) {
    if (!target.IsValid()) return 0;
    int count = 0;
    // Completing a tween may start new ones; those are not part of this kill.
    const size_t n = slots_.size();
    for (size_t i = 1; i < n; ++i) {
        TweenNode* node = slots_[i].get();
        if (!node || node->dead || node->parent || !node->hasTarget || node->target.id() != target)
            continue;
        Kill(*node, complete);
        ++count;
    }
    return count;
}

bool TweenSystem::IsTweening(ObjectId target) const {
    if (!target.IsValid()) return false;
    return std::any_of(slots_.begin(), slots_.end(), [&](const auto& n) {
        return n && !n->dead && !n->parent && n->hasTarget && n->target.id() == target;
    });
}

void TweenSystem::KillAll(bool complete) {
    const size_t n = slots_.size();
    for (size_t i = 1; i < n; ++i) {
        TweenNode* node = slots_[i].get();
        if (node && !node->dead && !node->parent) Kill(*node, complete);
    }
}

void TweenSystem::Nest(TweenNode& seq, TweenNode& child, double start) {
    ANTLINE_ASSERT(seq.kind == TweenNode::Kind::Sequence, "Sequence: the handle is not a sequence");
    ANTLINE_ASSERT(!seq.started && seq.elapsed == 0,
                   "Sequence::Append/Insert: build the sequence before it starts playing");
    ANTLINE_ASSERT(&child != &seq, "Sequence::Append/Insert: a sequence cannot contain itself");
    ANTLINE_ASSERT(!child.parent,
                   "Sequence::Append/Insert: the tween is already in a sequence; make a new one");
    ANTLINE_ASSERT(
        !child.started && child.elapsed == 0,
        "Sequence::Append/Insert: add a fresh tween, made this frame and not yet played");
    ANTLINE_ASSERT(
        child.loops >= 0,
        "Sequence::Append/Insert: a nested tween cannot loop forever; loop the sequence");
    // A cycle would make the walks up the parents, as in Dead, run forever.
    for (const TweenNode* p = seq.parent; p; p = p->parent)
        ANTLINE_ASSERT(p != &child, "Sequence::Append/Insert: the tween contains this sequence");
    child.parent = &seq;
    seq.items.push_back(SequenceItem{start, &child, nullptr});
    seq.lastItemStart = start;
    // The timeline grows only if the child ends later: in a 1 s sequence, 0.3 s at 0.2 changes
    // nothing, while at 0.9 it gives 1.2.
    seq.duration = std::max(seq.duration, start + child.TotalDuration());
}

void TweenSystem::Purge() {
    auto release = [this](auto& self, TweenNode& node) -> void {
        // Children are released first, since freeing the node also destroys the list that names
        // them.
        for (SequenceItem& item : node.items)
            if (item.node) self(self, *item.node);
        // Copied before the reset, which destroys the node and the id in it.
        const uint32_t index = node.id.index;
        slots_[index].reset();
        free_.push_back(index);
    };
    for (size_t i = 1; i < slots_.size(); ++i) {
        TweenNode* node = slots_[i].get();
        if (node && node->dead && !node->parent) release(release, *node);
    }
}

}  // namespace engine
