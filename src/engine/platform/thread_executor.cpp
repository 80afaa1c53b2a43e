/*
 * Runs posted tasks one at a time, in posting order, on a thread the constructor starts. Post
 * fills the queue and Run empties it, under one mutex that also guards both flags. WaitIdle, and
 * Settle in lockstep, block until nothing is queued or running.
 */
#include "engine/platform/thread_executor.h"

#include <pthread.h>

#include <utility>

namespace engine {

ThreadExecutor::ThreadExecutor(std::string name, bool lockstep)
    : name_(std::move(name)), lockstep_(lockstep), thread_([this] { Run(); }) {}

ThreadExecutor::~ThreadExecutor() {
    std::deque<Task> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Swapped out so the dropped tasks and their captures are destroyed outside the lock,
        // after the join.
        dropped.swap(tasks_);
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ThreadExecutor::Post(Task task) {
    if (!task) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void ThreadExecutor::Settle() {
    if (lockstep_) WaitIdle();
}

bool ThreadExecutor::IsCurrent() const {
    return std::this_thread::get_id() == thread_.get_id();
}

void ThreadExecutor::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    // busy_ covers the task already popped: the queue can be empty while it still runs.
    idle_.wait(lock, [this] { return stopping_ || (tasks_.empty() && !busy_); });
}

void ThreadExecutor::Run() {
    // Thread names show in debuggers and sanitizer reports (at most 15 characters).
    pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) break;
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        // Unlocked so the task itself can Post here without deadlock.
        lock.unlock();
        task();
        task = nullptr;  // what it captured goes on this thread, before idle is announced
        lock.lock();
        busy_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace engine
