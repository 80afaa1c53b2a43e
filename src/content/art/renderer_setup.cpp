#include "content/art/renderer_setup.h"

#include "content/art/arenas.h"
#include "content/art/procedural_sprites.h"
#include "content/art/progression_icons.h"
#include "content/art/room_icons.h"
#include "content/art/shop_icons.h"
#include "engine/graphics/ui_overlay.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"

namespace content {

void InstallRenderer(engine::World& world, engine::Renderer& renderer) {
    RegisterProceduralSprites(renderer);
    RegisterProgressionIcons(renderer);
    RegisterRoomIcons(renderer);
    RegisterShopIcons(renderer);
    RegisterFloorTextures(renderer);
    // Interface images that are no drawn sprite are PNGs of the assets (the skins' and
    // arenas' previews); the store refuses any name that would lead outside the folder.
    engine::World* w = &world;
    engine::InstallUiOverlay(
        world, renderer, [w](const std::string& sprite) -> std::optional<std::filesystem::path> {
            engine::Result<std::filesystem::path> file =
                engine::Application::Get(*w).assets().Resolve(sprite, {".png"});
            if (!file) return std::nullopt;
            return *file;
        });
}

}  // namespace content
