#pragma once
// The preview studio: where the catalogues' preview images are made, with the game's own
// renderer. One CaptureSkin per catalogue, each with its camera and one child per item
// named after it: the skin's walking figure seen three-quarters from the front
// (assets/Skins/Preview/<name>.png, 256 x 256), and the arena's look on a small patch of
// floor (assets/Arenas/Preview/<name>.png, 384 x 256). The backgrounds are the shop
// cell's cream and the arena's own sky, so the images sit on the cards they go on.
//
// The preview tool builds it and runs it (README: `make previews`).

#include <filesystem>
#include <vector>

#include "engine/core/world.h"
#include "game/progression/capture_skin.h"

namespace content {

// Builds the studio in the world's active scene; the captures write under `dataPath`.
// Returns the captures, which start at their first frame.
std::vector<game::CaptureSkin*> BuildPreviewStudio(engine::World& world,
                                                   const std::filesystem::path& dataPath);

}  // namespace content
