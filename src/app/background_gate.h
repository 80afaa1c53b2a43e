#pragma once
// BackgroundGate: the desktop window's states, told to the game the way a phone tells an
// app. Hidden or minimised, the window is an app sent to the background: the game gets
// OnApplicationPause(true) (the profile saves) and the frame loop stops stepping it, so
// nothing plays on unseen; shown again, it gets OnApplicationPause(false) and the loop
// steps on from where it stopped (the time away is not played). A window that loses the
// keyboard focus but stays on screen also reports the pause, as before, yet keeps
// playing. Each change of the paused state is reported once.

#include <SDL2/SDL_events.h>

#include "engine/core/world.h"

namespace app {

class BackgroundGate {
  public:
    // Feeds one SDL window event (other events are ignored).
    void OnEvent(engine::World& world, const SDL_Event& event);
    // True while the world must not be stepped (the window is hidden or minimised).
    bool suspended() const { return hidden_; }
    // True once after coming back from the background: the frame clock starts afresh.
    bool TakeResumed();
    bool pauseReported() const { return pauseSent_; }

  private:
    void Report(engine::World& world);
    bool hidden_ = false;
    bool unfocused_ = false;
    bool pauseSent_ = false;
    bool resumed_ = false;
};

}  // namespace app
