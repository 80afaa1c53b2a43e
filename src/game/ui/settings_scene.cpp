#include "game/ui/settings_scene.h"

#include "game/core/scene_master.h"

namespace game {

void SettingsScene::OnEnable() {
    closing_ = false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera || camera->cullingMask == 0) return;
    levelCamera_ = camera;
    levelMask_ = camera->cullingMask;
    camera->cullingMask = 0;
}

void SettingsScene::OnDisable() {
    // The level may have gone first (a reload); a camera that is gone reads as none.
    if (engine::Camera* camera = levelCamera_.Get()) camera->cullingMask = levelMask_;
    levelCamera_.Reset();
}

void SettingsScene::Close() {
    if (closing_) return;
    closing_ = true;
    if (SceneMaster* director = SceneMaster::Instance()) director->CloseScene(SceneID::Settings);
}

}  // namespace game
