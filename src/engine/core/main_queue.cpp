#include "engine/core/main_queue.h"

#include <utility>

namespace engine {

bool MainQueue::Post(Task task) {
    if (!task) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return false;
    tasks_.push_back(std::move(task));
    return true;
}

std::size_t MainQueue::Drain() {
    // Taken out under the lock and run outside it: a task may post, and a service
    // thread must never wait for game code to finish.
    std::deque<Task> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(tasks_);
    }
    for (Task& t : batch) t();
    return batch.size();
}

void MainQueue::Close() {
    std::deque<Task> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        dropped.swap(tasks_);
    }
}

std::size_t MainQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

}  // namespace engine
