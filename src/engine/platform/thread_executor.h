#pragma once
// ThreadExecutor: one named thread with its own task queue, as a service's thread on a
// phone. The destructor stops the thread: the task that is running finishes, the rest
// are dropped, and the thread is joined.
//
// Lockstep: a headless run wants the same report for the same seed, so its service
// threads are settled every frame: Settle() waits until the queue is empty and no task
// runs. Windowed runs leave lockstep off and the threads run freely.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/executor.h"

namespace engine {

class ThreadExecutor final : public Executor {
  public:
    explicit ThreadExecutor(std::string name, bool lockstep = false);
    ~ThreadExecutor() override;
    ThreadExecutor(const ThreadExecutor&) = delete;
    ThreadExecutor& operator=(const ThreadExecutor&) = delete;

    void Post(Task task) override;
    void Settle() override;
    bool IsCurrent() const override;
    // Blocks until every task posted so far has run (or the executor stopped).
    void WaitIdle();
    const std::string& name() const { return name_; }

  private:
    void Run();

    std::string name_;
    bool lockstep_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: started once everything above exists
};

}  // namespace engine
