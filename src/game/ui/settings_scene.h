#pragma once
// SettingsScene: the root controller of the "Settings" scene, opened over the level in
// its warm-up by the gear button. While it is open the level below draws nothing (its
// camera's culling mask is emptied, and given back on close) and never starts: the
// screen's dim takes every press. Close asks the director to close the scene, once.

#include <cstdint>

#include "engine/core/object.h"
#include "engine/graphics/camera.h"
#include "game/core/scene.h"

namespace game {

class SettingsScene : public Scene {
  public:
    void Close();

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<engine::Camera> levelCamera_;
    uint32_t levelMask_ = 0;
    bool closing_ = false;
};

}  // namespace game
