#pragma once
// Draws the interface: turns the widgets' draw list into the renderer's 2D pass, on top
// of the scene, for every frame the render system draws.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

// Appends the interface commands to `out`, resolving sprite names through `renderer`.
void ConvertUiDrawList(const UiDrawList& in, const Renderer& renderer, DrawList2D& out);
// Where the image file of a sprite name lies, or nothing when there is none.
using SpriteFiles = std::function<std::optional<std::filesystem::path>(const std::string& sprite)>;
// Hooks the interface into the world's render system. A sprite name the renderer does
// not know is looked up once through `files` (the game finds "Skins/Preview/ember" as
// assets/Skins/Preview/ember.png) and kept as a sprite of that name; a name with no file,
// or a file that does not load, is not asked for again.
void InstallUiOverlay(World& world, Renderer& renderer, SpriteFiles files = {});

}  // namespace engine
