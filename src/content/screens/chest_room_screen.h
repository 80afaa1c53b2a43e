#pragma once
// The chest room: the scene "ChestRoom", opened over the next level when a level is won
// with its key (the win panel's NEXT; game/progression/chest_room_opener.h). Its canvas
// (sort order 40, over the level's canvases, under the loading overlay) is, top down:
//
//   Header      the title, the player's coins (top right, where the level's counter
//               is) and the key icon, dimmed once no key is left
//   Showcase    "BEST PRIZE": a window onto the room's own camera, which draws the skin
//               model of the visit's best prize (or the coin pile when it is coins)
//   Chests      nine chests in a 3 x 3 grid (Chest 1 .. Chest 9, left to right, top
//               down); tap one to open it with a key, or its small video button
//   Buttons     GET KEY (a key for a video), CONTINUE (leaves), or the hint
//   Surprise    "NEW SKIN!", popped up when the skin comes out
//
// The room's camera clears the whole screen with the room's colours, so the level does
// not show through the showcase window; a transparent catcher under everything keeps
// every press from the level. Music: the bonus tune.
//
// Report section "chestRoom": whether the room is open, the visits of the run, the keys
// held, and the latest visit's openings, prizes in order and best prize.

#include <array>

#include "engine/core/world.h"

namespace content {

inline constexpr int CHEST_COUNT = 9;

// The chest room's controls, as input scripts tap them.
struct ChestRoomTaps {
    static constexpr std::array<const char*, CHEST_COUNT> CHESTS = {
        "ChestRoom/Chests/Chest 1/Chest", "ChestRoom/Chests/Chest 2/Chest",
        "ChestRoom/Chests/Chest 3/Chest", "ChestRoom/Chests/Chest 4/Chest",
        "ChestRoom/Chests/Chest 5/Chest", "ChestRoom/Chests/Chest 6/Chest",
        "ChestRoom/Chests/Chest 7/Chest", "ChestRoom/Chests/Chest 8/Chest",
        "ChestRoom/Chests/Chest 9/Chest"};
    static constexpr std::array<const char*, CHEST_COUNT> VIDEOS = {
        "ChestRoom/Chests/Chest 1/Video", "ChestRoom/Chests/Chest 2/Video",
        "ChestRoom/Chests/Chest 3/Video", "ChestRoom/Chests/Chest 4/Video",
        "ChestRoom/Chests/Chest 5/Video", "ChestRoom/Chests/Chest 6/Video",
        "ChestRoom/Chests/Chest 7/Video", "ChestRoom/Chests/Chest 8/Video",
        "ChestRoom/Chests/Chest 9/Video"};
    static constexpr const char* MORE_KEY = "ChestRoom/Buttons/MoreKey";
    static constexpr const char* CLOSE = "ChestRoom/Buttons/Close";
};

void RegisterChestRoomScreen(engine::World& world);

}  // namespace content
