#include "game/level/level_keys.h"

#include "engine/ui/canvas_group.h"

namespace game {

namespace {
// The control is on screen and would take a tap now.
bool Offered(engine::Button* b) {
    return b && b->isActiveAndEnabled() && b->IsInteractable() &&
           engine::CanvasGroup::AllowsInteraction(b->gameObject());
}
}  // namespace

void LevelKeys::Update() {
    const engine::Input& in = world().input();
    // Ctrl counts when it was down at any time of the frame: a quick Ctrl+Z can press
    // and release both keys between two frames.
    auto during = [&](const char* key) {
        return in.GetKey(key) || in.GetKeyDown(key) || in.GetKeyUp(key);
    };
    const bool ctrl = during("LeftControl") || during("RightControl");
    if (in.GetKeyDown(RESTART_KEY) && !ctrl)
        if (engine::Button* b = restart.Get(); Offered(b)) b->Press();
    if (in.GetKeyDown(UNDO_KEY) && ctrl)
        if (engine::Button* b = undo.Get(); Offered(b)) b->Press();
}

}  // namespace game
