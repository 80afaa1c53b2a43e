#pragma once
// Tween handles: the caller's side of a running tween or sequence.
//
//   Tween t = Tweens::LocalMove(transform(), {0, 2, 0}, 0.5f)
//                 .SetEase(Ease::InOutBack).SetDelay(1).OnComplete([this] { Land(); });
//   co_await t;                 // inside a routine: resumes once t has finished
//   t.Kill();                   // stop where it is, OnComplete never runs
//
// A handle is a generational id (slot + generation) into the current world's
// TweenSystem; copying it copies the id. Once its tween has completed or been killed
// the handle reads as inactive for good, and every call on it does nothing, so a
// handle may be kept in a field or a static across frames and scenes.
//
// Timing: a tween measures its own elapsed time from the moment it was made (game time,
// or real time with SetUpdate(true)). Its delay runs first; nothing is applied before
// the delay is over. The start value is read when the delay is over. It completes in
// the first tween update where elapsed >= delay + duration × loops: the exact end
// value is set, OnUpdate runs, then OnComplete runs once, and the tween is gone.
//
// Setters configure a tween before it starts; they return the handle for chaining.
// Changing the delay or the loops of a tween that has started has no effect.

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"

namespace engine {

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 means none; generations never repeat in a process
    bool IsValid() const { return generation != 0; }
    bool operator==(const TweenId&) const = default;
};

enum class LoopType : uint8_t {
    Restart,  // every loop plays from the start again
    Yoyo,     // odd loops play backwards
};

class Tween {
  public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    TweenId id() const { return id_; }
    // Made by a builder (it may have finished since).
    bool IsValid() const { return id_.IsValid(); }
    // Not yet completed or killed. A tween inside a sequence is active while its
    // sequence is.
    bool IsActive() const;
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    // Stops the tween. With complete = true it first jumps to its end state and runs
    // OnComplete (a tween with endless loops just stops). A tween inside a sequence
    // cannot be killed on its own: kill the sequence.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Seconds played since the start, delay included; 0 when inactive.
    float Elapsed() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: how many times to play (1 = once); -1 plays forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs after every update that applied a value (not while the delay runs).
    Tween& OnUpdate(std::function<void()> fn);
    // Runs once when the tween completes; never after Kill(false) or a lost target.
    Tween& OnComplete(std::function<void()> fn);
    // The object the tween belongs to: the tween stops silently once it is destroyed,
    // and Tweens::Kill(target) finds it. Tweens of a transform or a widget take that
    // component as their target by themselves.
    Tween& SetTarget(Ref<Object> target);
    // true: play on real time (realtimeSinceStartup), ignoring the time scale.
    Tween& SetUpdate(bool ignoreTimeScale);

    // A routine wait that ends once the tween is no longer active (completed or killed).
    wait::Until WaitForCompletion() const;
    wait::Until operator co_await() const { return WaitForCompletion(); }

    bool operator==(const Tween& other) const { return id_ == other.id_; }

  protected:
    TweenId id_;
};

// A timeline of tweens and callbacks played as one tween. Build it completely before
// its first update: appending to a sequence that has started is refused (assert).
// Times are seconds from the start of the sequence (its own delay not counted). A
// nested tween plays over [at, at + its delay + duration × loops]; nested tweens may
// not loop forever. The ease of a sequence (Linear unless set) warps its whole
// timeline; its loops replay the whole timeline. Callbacks fire when the playhead
// passes their time going forwards.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(TweenId id) : Tween(id) {}

    // Adds a fresh tween (made this frame, not yet played, not in another sequence) at
    // the end of the timeline.
    Sequence& Append(Tween tween);
    // Adds a fresh tween at `atTime`; the timeline grows if it ends later.
    Sequence& Insert(float atTime, Tween tween);
    // Adds a fresh tween at the start time of the last appended or inserted tween.
    Sequence& Join(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);
    // Length of one loop of the timeline, in seconds.
    float Duration() const;

    Sequence& SetEase(Ease ease) {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence& SetDelay(float s) {
        Tween::SetDelay(s);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> fn) {
        Tween::OnUpdate(std::move(fn));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }
    Sequence& SetTarget(Ref<Object> target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetUpdate(bool ignoreTimeScale) {
        Tween::SetUpdate(ignoreTimeScale);
        return *this;
    }
};

}  // namespace engine
