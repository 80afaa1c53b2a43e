#include "content/art/renderer_setup.h"

#include "content/art/arenas.h"
#include "content/art/procedural_sprites.h"
#include "content/art/shop_icons.h"
#include "engine/graphics/ui_overlay.h"
#include "engine/render/renderer.h"

namespace content {

void InstallRenderer(engine::World& world, engine::Renderer& renderer) {
    RegisterProceduralSprites(renderer);
    RegisterShopIcons(renderer);
    RegisterFloorTextures(renderer);
    engine::InstallUiOverlay(world, renderer);
}

}  // namespace content
