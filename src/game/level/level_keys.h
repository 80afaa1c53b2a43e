#pragma once
// LevelKeys: the keyboard's way to the level screen's controls. R presses `restart`,
// Ctrl+Z (either Ctrl) presses `undo`, each exactly as a tap on the control would, and
// only while that control is on screen and takes taps (so a key does what the screen
// offers at that moment, and nothing when the control is hidden or covered).

#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace game {

class LevelKeys : public engine::Component {
  public:
    static constexpr const char* RESTART_KEY = "R";
    static constexpr const char* UNDO_KEY = "Z";

    engine::Ref<engine::Button> restart;
    engine::Ref<engine::Button> undo;

    void Update() override;
};

}  // namespace game
