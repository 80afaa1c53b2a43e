#pragma once
// The icons of the skin shop and the reward scenes, drawn as vector shapes at start-up
// like the other procedural sprites (square RGBA images, transparent background):
//
//   "lock"        a gold padlock, over a locked skin
//   "video"       a film screen with a play triangle, on buttons that show a video
//   "close"       a white cross with a plum outline
//   "chevron"     a white arrow pointing right; "chevron_left" the same pointing left
//   "tick"        a white tick on a green disc, on the selected skin
//   "shirt"       a candy t-shirt with a star, the shop button's icon
//   "gift"        a wrapped present, for rewards
//   "rays"        a white sunburst fading to its rim, tint it; behind a reward

#include <string_view>
#include <vector>

#include "engine/core/status.h"
#include "engine/render/image.h"

namespace engine {
class Renderer;
}

namespace content {

const std::vector<std::string_view>& ShopIconKeys();
// NotFound for a key not in the list above; size is the image's side in pixels (>= 8).
engine::Result<engine::Image> MakeShopIcon(std::string_view key, int size);
void RegisterShopIcons(engine::Renderer& renderer, int size = 128);

}  // namespace content
