#pragma once
// ManualExecutor: a service "thread" for tests. Posted tasks wait until RunPending (or
// the frame's Settle) runs them on the calling thread, so a test decides exactly when a
// service's notification arrives. Post is thread-safe.

#include <cstddef>
#include <deque>
#include <mutex>

#include "engine/platform/executor.h"

namespace engine {

class ManualExecutor final : public Executor {
  public:
    // With autoSettle false, Settle does nothing and only RunPending runs tasks.
    explicit ManualExecutor(bool autoSettle = true) : autoSettle_(autoSettle) {}

    void Post(Task task) override;
    void Settle() override {
        if (autoSettle_) RunPending();
    }
    bool IsCurrent() const override { return running_ > 0; }
    // Runs the tasks queued now, and those they post, until none is left; returns how many ran.
    std::size_t RunPending();
    std::size_t pending() const;
    void SetAutoSettle(bool on) { autoSettle_ = on; }

  private:
    mutable std::mutex mutex_;
    std::deque<Task> tasks_;
    bool autoSettle_;
    int running_ = 0;
};

}  // namespace engine
