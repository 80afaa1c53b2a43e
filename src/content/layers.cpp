/*
 * Applies the header's layer numbers to a run: it names the layers, switches off collisions
 * between some pairs, and compares two numbers with those the GameConst asset repeats.
 * RegisterLayers names the layers itself, so a run that calls it needs no separate call of
 * NameLayers. CheckGameConst changes nothing and returns the first problem it meets.
 */
#include "content/layers.h"

#include <string>
#include <tuple>

#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/storage/asset_store.h"
#include "game/core/game_const.h"

namespace content {

void NameLayers() {
    // The reset has to come first; after the calls below it would undo the names they set.
    engine::Layers::ResetNames();
    (void)engine::Layers::SetName(LAYER_GROUND, "Ground");
    (void)engine::Layers::SetName(LAYER_OBSTACLE, "Obstacle");
    (void)engine::Layers::SetName(LAYER_FOOD, "Food");
    (void)engine::Layers::SetName(LAYER_CHARACTER, "Character");
    (void)engine::Layers::SetName(LAYER_WALL, "Wall");
    (void)engine::Layers::SetName(LAYER_HAZARD, "Hazard");
    (void)engine::Layers::SetName(LAYER_RIM, "Rim");
    (void)engine::Layers::SetName(LAYER_MOVER, "Mover");
}

void RegisterLayers(engine::World& world) {
    NameLayers();
    auto& physics = engine::PhysicsSystem::Get(world).physics();
    physics.IgnoreLayerCollision(LAYER_CHARACTER, LAYER_CHARACTER, true);
    physics.IgnoreLayerCollision(LAYER_CHARACTER, LAYER_RIM, true);  // drawing only
    // Moving hazards keep ants out by navigation (engine::NavBlocker), not by bodies: an
    // ant's kinematic sphere would otherwise shove a ball about.
    physics.IgnoreLayerCollision(LAYER_CHARACTER, LAYER_MOVER, true);
}

engine::Status CheckGameConst(const engine::AssetStore& assets) {
    const std::string path = "assets/GameConst.json";
    auto loaded = game::GameConst::Load(assets);
    if (!loaded)
        return engine::Status::Error(engine::StatusCode::Invalid,
                                     path + ": " + loaded.status().message());
    // Stops at the first mismatch. With characterLayer 10 in the asset, the message ends in
    // "characterLayer is 10, but the game's layer is 11".
    for (auto [name, value, layer] :
         {std::tuple{"characterLayer", loaded->characterLayer, LAYER_CHARACTER},
          std::tuple{"UILayer", loaded->UILayer, LAYER_UI}})
        if (value != layer)
            return engine::Status::Error(engine::StatusCode::Invalid,
                                         path + ": " + name + " is " + std::to_string(value) +
                                             ", but the game's layer is " + std::to_string(layer));
    return engine::Status::Ok();
}

}  // namespace content
