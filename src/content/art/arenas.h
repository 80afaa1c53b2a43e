#pragma once
// The arenas: each is a look for a level (the floor's colour and tiles, its edge, the
// blocks, the holes' rims, the sky, the light and the fog) and the scenery around the
// floor (a ground far below it and a few props), with its name, the name the arena
// catalogue lists (assets/ArenaItem.json) and its template and preview image carry. The
// first is the sand arena every new player owns.
//
//   sand     warm sand tiles on a desert, pebbles and a cactus
//   meadow   striped lawn on rolling grass, bushes and flowers
//   snow     soft snow under a pale sky, snow mounds and pines
//   night    deep blue flagstones by moonlight, glowing mushrooms
//   candy    pink and cream stripes, lollipops and gumdrops
//   stone    grey flagstones, mossy rocks
//   autumn   wooden planks among fallen leaves and pumpkins
//   lagoon   a sandy island in turquoise water, a palm
//
// Template "Arenas/<name>": a root with a game::ArenaLook (the look) whose children are
// the scenery. The level scene's game::ArenaStage builds the arena of each level.

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace content {

struct ArenaProp {
    engine::BuiltinMesh mesh = engine::BuiltinMesh::Sphere;
    engine::Color color{1, 1, 1, 1};
    engine::Vector3 position{0};
    engine::Vector3 scale{1};
    engine::Vector3 eulerDegrees{0};
    bool unlit = false;  // glows: not shaded by the light
};

struct ArenaDesign {
    std::string name;
    engine::Color floor, edge, block, blockTop, holeRim;
    std::string floorTexture;
    engine::Color skyTop, skyBottom;
    engine::Color ground;  // the land far below and around the floor
    engine::Color fogColor;
    float fogStart = 22, fogEnd = 48;
    engine::Color light;
    float lightIntensity = 1.05f;
    engine::Color ambientSky, ambientGround;
    float ambientIntensity = 0.45f;
    std::vector<ArenaProp> props;
};

// Every arena, in catalogue order.
const std::vector<ArenaDesign>& Arenas();

// Registers the template "Arenas/<name>" of every arena.
void RegisterArenas(engine::World& world);
// Adds the floor tile textures the arenas name ("floor_tiles", "floor_lawn", ...) to
// the renderer: tileable grey patterns that the floor's colour tints.
void RegisterFloorTextures(engine::Renderer& renderer);

}  // namespace content
