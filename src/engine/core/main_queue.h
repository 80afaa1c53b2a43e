#pragma once
// MainQueue: how work from other threads reaches the game. Service threads (the ad
// network's, the activity's user-interface thread, the web worker) never touch game
// state; they post a task here and the World runs it on the main thread at the start of
// the next frame, before the fixed steps (see world.h's frame order).
//
// Contract:
// - Post may be called from any thread, including the main thread and from inside a
//   task; tasks run in the order their Post calls took the lock.
// - Drain runs on the main thread only. It runs the tasks that were queued when it was
//   called; tasks posted while it runs wait for the next Drain, so a task that posts
//   itself again cannot stall a frame.
// - After Close, Post drops its task and returns false (the world is going away and its
//   service threads are being stopped). Close drops what is still queued, unrun. A
//   dropped task is destroyed on the thread that dropped it, so what it captures must be
//   safe to destroy there.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainQueue {
  public:
    using Task = std::function<void()>;

    bool Post(Task task);
    // Runs the tasks queued before this call; returns how many ran.
    std::size_t Drain();
    void Close();
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::deque<Task> tasks_;
    bool closed_ = false;
};

}  // namespace engine
