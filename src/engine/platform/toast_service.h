#pragma once
// ToastService: short messages shown over everything, as a phone's toasts. Any thread
// may Show (the activity's user-interface thread does); the toast is handed to the main
// thread through the World's MainQueue and waits there, in order, until the game's
// toast layer takes it. Every toast shown is also kept for the run report.

#include <deque>
#include <string>
#include <vector>

namespace engine {

class MainQueue;

struct Toast {
    enum class Duration { Short = 0, Long = 1 };
    std::string text;
    Duration duration = Duration::Short;
    // Seconds on screen: about 2 s short, 3.5 s long, as phones show them.
    float Seconds() const { return duration == Duration::Long ? 3.5f : 2.0f; }
};

class ToastService {
  public:
    explicit ToastService(MainQueue& mainQueue) : mainQueue_(mainQueue) {}

    // Any thread.
    void Show(std::string text, Toast::Duration duration = Toast::Duration::Short);

    // Main thread. The next toast waiting to be drawn, taken off the queue; false if none.
    bool TakeNext(Toast& out);
    std::size_t waiting() const { return waiting_.size(); }
    // Main thread: every toast that reached the main thread, in order.
    const std::vector<std::string>& shown() const { return shown_; }

  private:
    MainQueue& mainQueue_;
    std::deque<Toast> waiting_;
    std::vector<std::string> shown_;
};

}  // namespace engine
