#include "engine/platform/toast_service.h"

#include "engine/core/main_queue.h"

namespace engine {

void ToastService::Show(std::string text, Toast::Duration duration) {
    // A closed queue (the game is going away) drops the toast: nothing is left to draw it.
    mainQueue_.Post([this, toast = Toast{std::move(text), duration}] {
        shown_.push_back(toast.text);
        waiting_.push_back(toast);
    });
}

bool ToastService::TakeNext(Toast& out) {
    if (waiting_.empty()) return false;
    out = std::move(waiting_.front());
    waiting_.pop_front();
    return true;
}

}  // namespace engine
