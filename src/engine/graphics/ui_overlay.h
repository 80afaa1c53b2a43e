#pragma once
// Draws the interface: turns the widgets' draw list into the renderer's 2D pass, on top
// of the scene, for every frame the render system draws.

#include "engine/core/world.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

// Appends the interface commands to `out`, resolving sprite names through `renderer`.
void ConvertUiDrawList(const UiDrawList& in, const Renderer& renderer, DrawList2D& out);
// Hooks the interface into the world's render system. A sprite name the renderer does
// not know is looked up once as a PNG of the resource store ("Skins/Preview/ember" ->
// assets/Skins/Preview/ember.png) and kept as a sprite of that name.
void InstallUiOverlay(World& world, Renderer& renderer);

}  // namespace engine
