/*
 * Starts play from warm-up, on spider input or on a press the interface has not taken; in other
 * states Update does nothing.
 */
#include "game/level/touch_to_play.h"

#include "engine/ui/event_system.h"
#include "game/level/gameplay.h"
#include "game/level/spider_controller.h"

namespace game {

void TouchToPlay::Update() {
    Gameplay* gp = Gameplay::Instance;
    if (!gp || gp->State() != Gameplay::GameState::WarmUp) return;
    // Returning after Play keeps a press in the same frame from calling it again.
    if (SpiderKeysPressed()) {
        gp->Play();
        return;
    }
    if (!world().input().GetPointerDown()) return;
    if (engine::EventSystem::Of(world()).PointerConsumedThisFrame()) return;
    gp->Play();
}

bool TouchToPlay::SpiderKeysPressed() {
    const engine::Input& in = world().input();
    // Testing the axes first limits the object search to frames with input.
    if (in.GetAxis("Vertical") == 0 && in.GetAxis("Horizontal") == 0) return false;
    return world().FindObjectOfType<SpiderController>() != nullptr;
}

}  // namespace game
