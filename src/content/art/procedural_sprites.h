#pragma once
// Icons drawn as vector shapes at start-up instead of shipped as image files: currency,
// chapter-bar dots, the drawing guide's hand, a glow. Each is a square RGBA image with a
// transparent background, named by key:
//
//   "coin"         gold coin with rim and shine
//   "gem"          faceted blue-violet gem
//   "key"          gold key
//   "dot_ahead"    chapter dot of a level still ahead (pale)
//   "dot_passed"   chapter dot of a passed level (green with a tick)
//   "dot_current"  chapter dot of the level being played (bright, ringed)
//   "dot_special"  chapter dot of the chapter's last level (star)
//   "star"         gold star
//   "hand"         pointing hand of the drawing guide; the fingertip is at (0.36, 0.06)
//                  of the image (x from the left, y from the top)
//   "glow"         soft white radial glow, tint it
//   "circle"       plain white disc with a soft edge, tint it

#include <string_view>
#include <vector>

#include "engine/core/status.h"
#include "engine/render/image.h"

namespace engine {
class Renderer;
}

namespace content {

const std::vector<std::string_view>& ProceduralSpriteKeys();
// NotFound for a key not in the list above; size is the image's side in pixels (>= 8).
engine::Result<engine::Image> MakeProceduralSprite(std::string_view key, int size);
// Adds every procedural sprite to the renderer under its key (Renderer::FindSprite).
void RegisterProceduralSprites(engine::Renderer& renderer, int size = 128);

}  // namespace content
