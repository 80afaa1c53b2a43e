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
    const bool ctrl = in.GetKey("Left Ctrl") || in.GetKey("Right Ctrl");
    if (in.GetKeyDown(RESTART_KEY) && !ctrl)
        if (engine::Button* b = restart.Get(); Offered(b)) b->Press();
    if (in.GetKeyDown(UNDO_KEY) && ctrl)
        if (engine::Button* b = undo.Get(); Offered(b)) b->Press();
}

}  // namespace game
