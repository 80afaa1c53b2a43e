#pragma once
// LevelButton: one level of the level select: its number, and its look by the player's
// progress. Won: the number and the best stars (up to three gold stars on their slots);
// current: the level to play next, highlighted; locked: a padlock, taking no taps. The
// chapter's last level (the star dot of the chapter bar) has a look of its own, set by
// the recipe. Tapping it (onClick wired to Choose) asks the level select to play it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace game {

class LevelSelect;

class LevelButton : public engine::Component {
  public:
    enum class Look : int32_t { Locked = 0, Current = 1, Won = 2 };

    int32_t number = 1;   // its place in the level order, from 1
    std::string levelId;  // the level's stable id (its stars are kept by it)
    engine::Ref<LevelSelect> select;
    engine::Ref<engine::GameObject> wonLook;  // shown as the look says, one at a time
    engine::Ref<engine::GameObject> currentLook;
    engine::Ref<engine::GameObject> lockedLook;
    engine::Ref<engine::GameObject> numberLabel;             // hidden while locked
    engine::Ref<engine::GameObject> starRow;                 // hidden while locked
    std::vector<engine::Ref<engine::GameObject>> starFills;  // the gold stars, left to right

    // Shows `look` with `stars` (0-3) filled; a locked button takes no taps.
    void Show(Look look, int32_t stars);
    Look look() const { return look_; }
    int32_t stars() const { return stars_; }

    void Choose();

  private:
    Look look_ = Look::Locked;
    int32_t stars_ = 0;
};

const char* LevelButtonLookName(LevelButton::Look look);

}  // namespace game
