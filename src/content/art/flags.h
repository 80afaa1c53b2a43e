#pragma once
// Flags of our own drawing: simple vector art of country flags, 3:2, with rounded corners,
// a soft gloss and a thin rim, for the leaderboard's rows. Each is named by its lower-case
// two-letter country code; the images ship as assets/flags/<code>.png (the resource-store
// path "flags/<code>", written by `make icons`) and the renderer gets them under that name.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"
#include "engine/render/image.h"

namespace content {

// Every country code with a flag, in alphabetical order.
const std::vector<std::string_view>& FlagCodes();
// The flag of `code` at `width` x width*2/3 pixels (width at least 12); NotFound for a code
// without a flag.
engine::Result<engine::Image> DrawFlag(std::string_view code, int width);
// The sprite name of a code's flag: "flags/<code>".
std::string FlagSprite(std::string_view code);
// The game's own flag (a leafy green field, a sun and a little ant), for a player whose
// country is not known: the sprite PLAYER_FLAG.
engine::Image DrawPlayerFlag(int width);
inline constexpr const char* PLAYER_FLAG = "flag_player";

inline constexpr int FLAG_WIDTH = 120;  // pixels of the shipped images

}  // namespace content
