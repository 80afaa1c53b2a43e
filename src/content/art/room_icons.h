#pragma once
// The icons of the chest room and the settings screen, drawn as vector shapes at
// start-up like the other procedural sprites (square RGBA images, transparent
// background):
//
//   "chest"       a closed treasure chest: wooden body, gold bands and a keyhole
//   "chest_open"  the same chest opened, its lid thrown back and light rising from it
//   "film"        a play triangle on a small screen, on the buttons that show a video
//   "gear"        a white cog, the settings button
//   "sound"       a speaker with two waves
//   "music"       two joined notes
//   "vibrate"     a phone between wiggles

#include <string_view>
#include <vector>

#include "engine/core/status.h"
#include "engine/render/image.h"

namespace engine {
class Renderer;
}

namespace content {

const std::vector<std::string_view>& RoomIconKeys();
// NotFound for a key not in the list above; size is the image's side in pixels (>= 8).
engine::Result<engine::Image> MakeRoomIcon(std::string_view key, int size);
void RegisterRoomIcons(engine::Renderer& renderer, int size = 128);

}  // namespace content
