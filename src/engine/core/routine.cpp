/*
 * Records why and when a routine suspends; nothing here resumes one. Each awaiter calls Mark to
 * stamp the promise with the wait kind, frame and fixed step, then adds its own deadline or
 * predicate.
 */
#include "engine/core/routine.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Hooks never throw across their boundary: the routine ends and says why.
    failed = true;
    Log::Error("A routine ended with an exception.");
}

namespace wait {
namespace {
void Mark(Routine::Handle h, WaitKind kind) {
    const TimeState& t = World::Current().time();
    auto& p = h.promise();
    p.wait = kind;
    p.suspendedFrame = t.frameCount;
    p.suspendedFixedStep = t.fixedStepCount;
}
}  // namespace

void Seconds::await_suspend(Routine::Handle h) const {
    Mark(h, WaitKind::Seconds);
    // An absolute deadline on the scaled clock: at time 10, a wait of 0.5 stores 10.5.
    h.promise().until = World::Current().time().time + seconds;
}
void Realtime::await_suspend(Routine::Handle h) const {
    Mark(h, WaitKind::Realtime);
    // Shares `until` with Seconds but on the unscaled clock, so the wait kind decides which clock
    // to compare.
    h.promise().until = World::Current().time().realtimeSinceStartup + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const {
    Mark(h, WaitKind::NextFrame);
}
void FixedStep::await_suspend(Routine::Handle h) const {
    Mark(h, WaitKind::FixedStep);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    Mark(h, WaitKind::EndOfFrame);
}
void Until::await_suspend(Routine::Handle h) const {
    Mark(h, WaitKind::Until);
    h.promise().predicate = predicate;
}

}  // namespace wait
}  // namespace engine
