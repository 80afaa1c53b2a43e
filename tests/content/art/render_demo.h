#pragma once
// A level-like scene drawn straight through the renderer, to look at: floor around an
// exit gap, ant holes, a food pile, spikes, a drawn wall, walking ants and the level
// interface. RenderDemoScene draws one whole frame (BeginFrame .. EndFrame).

#include "engine/render/renderer.h"

namespace engine::testing {

void RenderDemoScene(Renderer& renderer, int width, int height, float time = 0.0f);

}  // namespace engine::testing
