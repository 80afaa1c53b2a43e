#pragma once
// LevelStars: the stars of the level's win. It sits on the level controller's object and
// listens for the level's end: the win's time counts from the level's start
// (Gameplay::levelStartTime) in game seconds, and the stars follow the level's par
// (StarsForWin: within par three, within twice par two, any win one; a level that needs
// drawing won without drawing a single wall, one). The best stars of the level are kept
// in the player's records (LevelProgress), so a slower replay never lowers them. Then
// onAwarded passes the stars to the win panel, which is shown right after.

#include <cstdint>

#include "engine/ui/ui_event.h"
#include "game/core/event_manager.h"

namespace game {

class LevelStars : public engine::Component {
  public:
    engine::UiEventOf<int32_t> onAwarded;  // the stars of this win; may have no listener

    // What the win earned; 0 stars and time until the level is won.
    int32_t stars() const { return stars_; }
    float seconds() const { return seconds_; }
    // Whether this win raised the level's best.
    bool newBest() const { return newBest_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnLevelEnd(GameEvent, engine::Component*, const EventParam&);

  private:
    int32_t stars_ = 0;
    float seconds_ = 0;
    bool newBest_ = false;
};

}  // namespace game
