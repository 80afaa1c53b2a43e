#pragma once
// Icons of the upgrades, the daily missions, the leaderboard and the rating prompt, drawn
// as vector shapes like the other icons (procedural_sprites.h). Interface icons, given to
// the renderer at start-up by name:
//
//   "upgrade_power"  a stack of coins with a green arrow up (the power upgrade: coins)
//   "upgrade_speed"  a lightning bolt (the speed upgrade)
//   "upgrade_fever"  a flame round a star (the star upgrade: the fever's charge)
//   "video"          a film screen with a play mark (a rewarded video)
//   "missions"       a clipboard with ticked lines (the missions button)
//   "star_empty"     a pale star (an unfilled star of the rating prompt)
//   "tick"           a white tick (a claimed mission)
//   "close"          a white cross
//   "trophy"         a gold cup (the leaderboard)
//
// Mission icons, one per mission id, ship as assets/MissionIcons/<id>.png (written by
// `make icons`) so the missions find them in the resource store; the renderer gets them
// under the same name ("MissionIcons/<id>").

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"
#include "engine/render/image.h"

namespace engine {
class Renderer;
}

namespace content {

const std::vector<std::string_view>& ProgressionIconKeys();
// NotFound for a key not in the list above; size is the image's side (at least 8).
engine::Result<engine::Image> MakeProgressionIcon(std::string_view key, int size);

// The mission ids with an icon of ours.
const std::vector<std::string_view>& MissionIconIds();
engine::Result<engine::Image> DrawMissionIcon(std::string_view id, int size);
inline constexpr int MISSION_ICON_SIZE = 128;  // pixels of the shipped images

// The icons above, the mission icons and the flags (flags.h), to `renderer`.
void RegisterProgressionIcons(engine::Renderer& renderer, int size = 128);

}  // namespace content
