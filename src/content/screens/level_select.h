#pragma once
// The level select: the scene "Home", opened over the level screen from its LEVELS
// button (warm-up only) and closed by a reload of the level scene. Back to front:
//
//   LevelSelect (canvas 40)   the sky-to-sand backdrop (it takes every press)
//     Header                  "LEVELS", the stars won of all there are (a dark chip)
//     Close                   the round close control at the top right
//     List                    the scroll view (dragged up and down; clips its content)
//       Content               a cream card per chapter of five ("CHAPTER n" and its
//                             stars), and over each card its five level buttons
//         Level N             a button per level: its number and best stars (won), an
//                             orange highlight (current), a padlock (locked); the
//                             chapter's last level is purple with a gold star badge
//
// What the buttons do is game::LevelSelect's (game/ui/level_select.h): a won level
// replays, the current level plays, locked ones take no taps, and Close plays the level
// it was opened from afresh. Report section "levelSelect": whether it is open, its
// scroll position, the current level and each button's look and stars.

#include <string>

#include "engine/core/world.h"

namespace content {

// The level select's controls, as input scripts tap them. Level N's button is
// LevelSelectTaps::Level(N): "LevelSelect/List/Content/Level N".
struct LevelSelectTaps {
    static constexpr const char* CLOSE = "LevelSelect/Close";
    static constexpr const char* FIRST_LEVEL = "LevelSelect/List/Content/Level 1";
    static std::string Level(int number);
};

void RegisterLevelSelect(engine::World& world);

// Builds the level screen's LEVELS button (it opens the select) into `hud`; the caller
// hides it when play starts.
engine::GameObject& BuildLevelSelectButton(engine::GameObject& hud);

}  // namespace content
