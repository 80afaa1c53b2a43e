#include "content/art/renderer_setup.h"

#include "content/art/procedural_sprites.h"
#include "content/art/progression_icons.h"
#include "engine/graphics/ui_overlay.h"
#include "engine/render/renderer.h"

namespace content {

void InstallRenderer(engine::World& world, engine::Renderer& renderer) {
    RegisterProceduralSprites(renderer);
    RegisterProgressionIcons(renderer);
    // Soft floor tiles: two close tones in a checker.
    engine::Image tiles(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint8_t v = ((x / 32) + (y / 32)) % 2 ? 238 : 255;
            tiles.Set(x, y, {v, v, v, 255});
        }
    renderer.AddSprite("floor_tiles", tiles, {true, true, true});
    engine::InstallUiOverlay(world, renderer);
}

}  // namespace content
