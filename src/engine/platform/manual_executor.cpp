/*
 * Queues tasks under a mutex and runs them in posting order on the thread that calls RunPending.
 */
#include "engine/platform/manual_executor.h"

#include <utility>

namespace engine {

void ManualExecutor::Post(Task task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::size_t ManualExecutor::RunPending() {
    std::size_t ran = 0;
    // A bound keeps a task that posts itself from spinning forever.
    for (std::size_t guard = 0; guard < 100000; ++guard) {
        Task task;
        {
            // The lock covers just the pop: the task runs outside it, since a task that posts
            // again would otherwise deadlock on the same mutex.
            std::lock_guard<std::mutex> lock(mutex_);
            if (tasks_.empty()) break;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        running_++;
        task();
        running_--;
        ran++;
    }
    return ran;
}

std::size_t ManualExecutor::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

}  // namespace engine
