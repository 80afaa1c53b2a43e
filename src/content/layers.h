#pragma once
// The game's physics layers and tags: the one place their numbers are decided. The
// "GameConst" data asset (assets/GameConst.json) repeats characterLayer and UILayer.

#include <cstdint>

#include "engine/core/status.h"

namespace engine {
class AssetStore;
class World;
}  // namespace engine

namespace content {

inline constexpr int LAYER_DEFAULT = 0;
inline constexpr int LAYER_UI = 5;
inline constexpr int LAYER_GROUND = 8;      // floor pieces: drawing and navigation
inline constexpr int LAYER_OBSTACLE = 9;    // static blocks: navigation, drawing hits
inline constexpr int LAYER_FOOD = 10;       // the food pile: no line starts or grows there
inline constexpr int LAYER_CHARACTER = 11;  // ants: touch triggers, never each other
inline constexpr int LAYER_WALL = 12;       // drawn walls
inline constexpr int LAYER_HAZARD = 13;     // spikes
inline constexpr int LAYER_RIM = 14;        // the floor's visible rim: drawing only
inline constexpr int LAYER_MOVER = 15;  // moving hazards: never touch ants, which walk round them

inline constexpr uint32_t Mask(int layer) {
    return 1u << layer;
}

// What the drawer's pointer ray may hit, and where it refuses to draw.
inline constexpr uint32_t DRAW_LAYERS =
    Mask(LAYER_GROUND) | Mask(LAYER_OBSTACLE) | Mask(LAYER_FOOD) | Mask(LAYER_RIM);
inline constexpr uint32_t FOOD_LAYERS = Mask(LAYER_FOOD);
// What the level's navigation surface is baked from.
inline constexpr uint32_t NAV_LAYERS = Mask(LAYER_GROUND) | Mask(LAYER_OBSTACLE);
// What the spider crawls on: the floor, blocks and drawn walls. Not the moving hazards:
// one would slide or swing out from under it and leave it clinging to nothing (it once
// ended up under a spinning bar and then inside the floor).
inline constexpr uint32_t CRAWL_LAYERS =
    Mask(LAYER_GROUND) | Mask(LAYER_OBSTACLE) | Mask(LAYER_WALL);

// Names the layers in the current run's layer table; call once per run.
void NameLayers();
// Names the layers and sets `world`'s physics apart: ants never touch each other, they
// only meet triggers.
void RegisterLayers(engine::World& world);
// The "GameConst" asset of `assets` reads and names the layers above (LAYER_CHARACTER,
// LAYER_UI); otherwise an error naming assets/GameConst.json and what is wrong.
engine::Status CheckGameConst(const engine::AssetStore& assets);

}  // namespace content
