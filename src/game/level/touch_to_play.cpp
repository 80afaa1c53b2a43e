#include "game/level/touch_to_play.h"

#include "engine/ui/event_system.h"
#include "game/level/gameplay.h"

namespace game {

void TouchToPlay::Update() {
    Gameplay* gp = Gameplay::Instance;
    if (!gp || gp->State() != Gameplay::GameState::WarmUp) return;
    if (!world().input().GetPointerDown()) return;
    if (engine::EventSystem::Of(world()).PointerConsumedThisFrame()) return;
    gp->Play();
}

}  // namespace game
