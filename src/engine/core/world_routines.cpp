// The routine scheduler of the World (see routine.h for the waiting rules).
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// The entry being resumed, so a routine awaited by it can inherit its owner.
struct Running {
    // Only read while the entry is being resumed; ResumeEntry has already checked that the
    // component still exists.
    Component* owner = nullptr;
    Routine::Handle handle;
};
// Resumes nest: a routine that starts or awaits another runs it inside its own resume, so the back
// is the innermost one. The stack is static and therefore shared by all worlds, and ResumeRoutines
// treats a non-empty stack as a sign that a routine is executing.
std::vector<Running>& RunningStack() {
    static std::vector<Running> stack;
    return stack;
}
}  // namespace

// Runs the routine up to its first suspension before returning, so the id handed back may belong
// to one that has already finished. An invalid routine or an inactive object gives a default id
// and runs nothing.
RoutineId World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the game object '" +
                     owner.gameObject().name() + "' is inactive.");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->handle = routine.Release();
    entry->owner = Ref<Component>(&owner);
    entry->id = RoutineId{nextRoutineId_++};
    // The entry lives on the heap, so this reference survives the move and any growth of routines_
    // while the routine starts others.
    RoutineEntry& ref = *entry;
    routines_.push_back(std::move(entry));
    ResumeEntry(ref);
    return ref.id;
}

void World::ResumeEntry(RoutineEntry& entry) {
    Component* owner = entry.owner.Get();
    // A stopped entry, or one whose owner is gone, ends here without running any more of its body.
    if (!owner || entry.stopped) {
        entry.finished = true;
        return;
    }
    entry.running = true;
    RunningStack().push_back({owner, entry.handle});
    entry.handle.resume();
    RunningStack().pop_back();
    entry.running = false;
    if (entry.handle.done()) entry.finished = true;
}

void Routine::await_suspend(Handle parent) {
    // The child starts now, owned by the parent's owner; the parent waits for it.
    World& world = World::Current();
    auto& stack = RunningStack();
    Component* owner = stack.empty() ? nullptr : stack.back().owner;
    parent.promise().wait = WaitKind::Child;
    parent.promise().childId = 0;
    // Outside ResumeEntry there is no owner to inherit, so no child is started and the parent
    // waits one frame.
    if (!owner) {
        parent.promise().wait = WaitKind::NextFrame;
        parent.promise().suspendedFrame = world.time().frameCount;
        return;
    }
    RoutineId child = world.StartRoutine(*owner, std::move(*this));
    parent.promise().childId = child.value;
    // Even a child that finished inside StartRoutine holds the parent until a later frame.
    parent.promise().suspendedFrame = world.time().frameCount;
}

// Only marks the entry, so a routine may stop itself; its frame stays until ResumeRoutines frees
// it.
void World::StopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id) r->stopped = true;
}

void World::StopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner.id() == owner.id()) r->stopped = true;
}

size_t World::runningRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) {
        return !r->finished && !r->stopped;
    }));
}

void World::ResumeRoutines(WaitKind phase) {
    const int64_t frame = time_.frameCount;
    // A child missing from the list was already freed and counts as done. A stopped child releases
    // its parent too.
    auto childDone = [&](uint64_t childId) {
        for (auto& r : routines_)
            if (r->id.value == childId) return r->finished || r->stopped;
        return true;
    };
    // Indexed, with the size read again each time, because a resumed routine may append entries
    // and reallocate the vector. A child sits after its parent, so a parent sees the end of a
    // child that finishes in this pass only in a later one.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.finished || e.running) continue;
        if (e.stopped || !e.owner) {
            e.finished = true;
            continue;
        }
        auto& p = e.handle.promise();
        bool ready = false;
        switch (phase) {
            case WaitKind::FixedStep:
                ready =
                    p.wait == WaitKind::FixedStep && p.suspendedFixedStep < time_.fixedStepCount;
                break;
            case WaitKind::EndOfFrame:
                ready = p.wait == WaitKind::EndOfFrame;
                break;
            default:
                // Leaves the outer switch with ready still false: a routine suspended in frame 12
                // resumes in frame 13 at the earliest.
                if (p.suspendedFrame >= frame) break;
                switch (p.wait) {
                    case WaitKind::NextFrame:
                        ready = true;
                        break;
                    case WaitKind::Seconds:
                        // The tolerance absorbs rounding in the clock: with until at 2.0, a time
                        // of 1.9999995 is enough.
                        ready = time_.time + 1e-6 >= p.until;
                        break;
                    case WaitKind::Realtime:
                        ready = time_.realtimeSinceStartup + 1e-6 >= p.until;
                        break;
                    case WaitKind::Until:
                        ready = !p.predicate || p.predicate();
                        break;
                    case WaitKind::Child:
                        ready = childDone(p.childId);
                        break;
                    default:
                        break;
                }
        }
        if (ready) {
            // Cleared before resuming, since the routine writes its next wait while it runs and
            // clearing afterwards would erase it.
            p.wait = WaitKind::None;
            p.predicate = nullptr;
            ResumeEntry(e);
        }
    }
    // A nested call must not free the frames its callers are still executing or shift the list
    // they are looping over.
    if (!RunningStack().empty()) return;
    // Finished frames are freed only when nothing is executing.
    auto it =
        std::remove_if(routines_.begin(), routines_.end(), [](std::unique_ptr<RoutineEntry>& r) {
            if (!(r->finished || r->stopped) || r->running) return false;
            if (r->handle) r->handle.destroy();
            return true;
        });
    routines_.erase(it, routines_.end());
}

}  // namespace engine
