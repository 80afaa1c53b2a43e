#pragma once
// What the game hands a renderer before its first frame: the sprites drawn in code (the
// icons and the floor tiles) and the interface pass.

namespace engine {
class Renderer;
class World;
}  // namespace engine

namespace content {

// Gives `renderer` the game's sprites and hooks the interface into `world`'s render
// system. Call once per renderer, before it draws `world`.
void InstallRenderer(engine::World& world, engine::Renderer& renderer);

}  // namespace content
