/*
 * Ties the scene name "Main" to a recipe that creates one GameObject carrying game::GameManager.
 */
#include "content/main_scene.h"

#include "game/core/game_manager.h"

namespace content {

void RegisterMainScene(engine::World& world) {
    world.RegisterScene("Main", [](engine::Scene&) {
        engine::GameObject::Create("GameManager").AddComponent<game::GameManager>();
    });
}

}  // namespace content
