#pragma once
// WinStars: the win panel's three stars. Each slot shows an empty star; the gold star in
// it (`fills`, in slot order) stays hidden until its turn. When the panel shows, the
// stars earned (Fill, from the level's award, which comes just before the panel shows)
// fill one after the other, left to right: the first `firstDelay` seconds after the
// panel opens (as its card has popped in), then one every `between` seconds, each
// popping from nothing to full size with a little overshoot and its own sound ("star-1"
// .. "star-3", through SoundManager, so the sound switch silences them).

#include <cstdint>
#include <vector>

#include "engine/core/world.h"

namespace game {

class WinStars : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> fills;  // the gold stars, in slot order
    float firstDelay = 0.45f;  // seconds of game time after the panel shows
    float between = 0.35f;     // seconds from one star to the next
    float popTime = 0.3f;      // each star's pop

    // The stars to fill (0 to 3); from the level's award.
    void Fill(int32_t stars);
    int32_t stars() const { return stars_; }
    // Stars filled so far.
    int32_t filled() const { return filled_; }

    void OnEnable() override;

  private:
    engine::Routine FillInTurn();
    int32_t stars_ = 0;
    int32_t filled_ = 0;
};

}  // namespace game
