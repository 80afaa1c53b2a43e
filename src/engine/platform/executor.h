#pragma once
// Executor: where a platform service's own thread runs its work (the ad network's SDK
// thread, the activity's user-interface thread, the publisher SDK's thread, the web and
// analytics workers). A service posts tasks to it and never touches game state from
// them: results reach the game through the World's MainQueue.
//
// Two kinds: ThreadExecutor (a real thread; what the game runs on) and ManualExecutor
// (tests: tasks run when the test, or the frame, says so, on the calling thread).

#include <functional>

namespace engine {

class Executor {
  public:
    using Task = std::function<void()>;
    virtual ~Executor() = default;
    // Any thread. Tasks run one at a time, in post order. After Stop they are dropped.
    virtual void Post(Task task) = 0;
    // Main thread, once per frame (PlatformServices::FrameStart): a manual executor runs
    // what is queued; a thread executor in lockstep mode waits until its thread is idle,
    // otherwise returns at once.
    virtual void Settle() = 0;
    // True while called from a task of this executor.
    virtual bool IsCurrent() const = 0;
};

}  // namespace engine
