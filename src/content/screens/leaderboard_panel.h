#pragma once
// The leaderboard of the win panel: from the third level won on, a dark strip rises at
// the foot of the screen under the win card, titled "LEADERBOARD" with a cup, showing
// three rows of the list through a window. The player's own row (gold, with the
// player's flag, name and score) stays in the middle of the window while the list slides
// down behind it from row 23 to row 2 and the rank number counts down; then the list is
// labelled for the new rank. NEXT and REPLAY on the card go on at any time: a climb cut
// short saves nothing.
//
// Scene data, as the leaderboard expects it (game::Leaderboard): its animator's default
// state slides the strip in and ends with the event "GoUp" (the climb, once); the trigger
// "play" slides the list (1.3 s) and its event "AllRankUp" relabels it as it arrives.
//
// Report section "leaderboard": the stored rank and score (null until the first climb is
// saved) and this run's climbs (from, to, the random amount, completed).

#include "engine/core/world.h"

namespace content {

// From which level won the leaderboard shows.
inline constexpr int32_t LEADERBOARD_FROM_LEVEL = 3;
// The list's rows (the player's row starts at row 23 and ends at row 2).
inline constexpr int LEADERBOARD_ROWS = 26;

void RegisterLeaderboard(engine::World& world);

// Builds the (hidden) strip into the win panel `win` and returns it ("Leaderboard").
engine::GameObject& BuildLeaderboard(engine::GameObject& win);

}  // namespace content
