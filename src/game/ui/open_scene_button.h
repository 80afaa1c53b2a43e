#pragma once
// OpenSceneButton: a control that opens `scene` additively over what is loaded (the
// gear opens "Settings"). A second tap while the scene is open, or still on its way in
// the director's queue, opens nothing more.

#include "engine/core/component.h"
#include "game/core/scene_master.h"

namespace game {

class OpenSceneButton : public engine::Component {
  public:
    SceneID scene = SceneID::Settings;

    void Open();
};

}  // namespace game
