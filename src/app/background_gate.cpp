/*
 * Folds SDL window events into two flags, hidden and unfocused, and tells the game about a pause
 * only when their OR changes. Coming back from hidden also latches a flag that TakeResumed hands
 * over once.
 */
#include "app/background_gate.h"

namespace app {

void BackgroundGate::OnEvent(engine::World& world, const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
            // These events can also reach a window that was never hidden, so only a real return
            // latches.
            if (hidden_) resumed_ = true;
            hidden_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            unfocused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            unfocused_ = false;
            break;
        default:
            return;
    }
    Report(world);
}

bool BackgroundGate::TakeResumed() {
    const bool r = resumed_;
    resumed_ = false;
    return r;
}

void BackgroundGate::Report(engine::World& world) {
    // Minimising and then losing focus sends one pause; restoring without focus sends nothing yet.
    const bool paused = hidden_ || unfocused_;
    if (paused == pauseSent_) return;
    pauseSent_ = paused;
    world.SendApplicationPause(paused);
}

}  // namespace app
