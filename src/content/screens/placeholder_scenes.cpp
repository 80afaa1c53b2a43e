/*
 * Gives each listed scene id a builder that makes one bare root object.
 */
#include "content/screens/placeholder_scenes.h"

#include "game/core/scene_master.h"

namespace content {

void RegisterPlaceholderScenes(engine::World& world) {
    for (game::SceneID id :
         {game::SceneID::Result, game::SceneID::ChestRoom, game::SceneID::Settings}) {
        const std::string name = game::SceneName(id);
        // Captures the name by value, since the builder outlives this loop pass.
        world.RegisterScene(name,
                            [name](engine::Scene&) { engine::GameObject::Create(name + " Root"); });
    }
}

}  // namespace content
