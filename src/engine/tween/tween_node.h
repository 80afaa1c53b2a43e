#pragma once
// Internal to the tween engine: the state of one tween, sequence or delayed call.
// Game code uses the handles of tween.h and the builders of tweens.h.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

struct TweenNode;

// One entry of a sequence's timeline: a nested tween or a callback.
struct SequenceItem {
    double start = 0;
    TweenNode* node = nullptr;       // nested tween (owned by the system), or
    std::function<void()> callback;  // a callback at `start`
};

struct TweenNode {
    enum class Kind : uint8_t { Tweener, Sequence };

    TweenId id;
    Kind kind = Kind::Tweener;

    // Settings.
    double duration = 0;  // one loop, seconds
    double delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = DEFAULT_EASE;
    bool realTime = false;
    bool hasTarget = false;
    Ref<Object> target;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Tweener: reads the start value (when the delay is over), applies an eased fraction.
    std::function<void()> capture;
    std::function<void(float)> apply;

    // Sequence.
    std::vector<SequenceItem> items;
    double lastItemStart = 0;
    double seqTime = -1;  // playhead of the timeline last applied; -1 = before the start
    int64_t lastLoop = -1;

    // Play state.
    TweenNode* parent = nullptr;  // the sequence holding it, or none for a top-level tween
    uint64_t bornTick = 0;        // system tick in which it was made
    double lastClock = 0;         // clock reading at the last update
    double elapsed = 0;           // seconds played, delay included
    double lastLocal = -1;        // nested: the local time last applied
    bool started = false;         // delay over, start value read
    bool completed = false;
    bool paused = false;
    bool dead = false;             // completed or killed; freed at the end of the update
    bool evaluating = false;       // inside its own update (callbacks may run)
    bool pendingComplete = false;  // Kill(true) asked for from inside its own update

    // Delay + all loops; infinity for endless loops.
    double TotalDuration() const;
};

}  // namespace engine
