/*
 * Asks the scene director to open a scene unless it is already loaded or waiting to be opened.
 */
#include "game/ui/open_scene_button.h"

#include <algorithm>

#include "engine/core/world.h"

namespace game {

void OpenSceneButton::Open() {
    SceneMaster* director = SceneMaster::Instance();
    if (!director) return;
    const std::string name = SceneName(scene);
    for (int i = 0; i < world().sceneCount(); ++i)
        if (world().GetSceneAt(i).name() == name) return;
    // Only a queued Open of this scene counts; a queued action of another type does not hold the
    // request back.
    const bool asked = std::any_of(
        director->sceneActions.begin(), director->sceneActions.end(), [&](const auto& a) {
            return a.sceneID == scene && a.type == SceneMaster::SceneActionType::Open;
        });
    if (!asked) director->OpenScene(scene);
}

}  // namespace game
