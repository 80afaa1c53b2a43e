/*
 * Raises the loading overlay before a level reload and schedules its removal once the new scene
 * starts.
 */
#include "game/ui/level_flow.h"

#include "engine/tween/tweens.h"
#include "game/core/loading_panel.h"
#include "game/core/scene_master.h"

namespace game {

void LevelFlow::CoverSceneChange() {
    if (SceneMaster* director = SceneMaster::Instance()) director->ShowLoading(coverTime, false);
}

void LevelFlow::Start() {
    LoadingPanel* panel = LoadingPanel::Instance;
    if (!panel || !panel->gameObject().activeSelf()) return;
    engine::Tweens::DelayedCall(revealDelay, [] {
        // SceneMaster is looked up when the delay ends; the callback captures nothing, so it does
        // not need this component.
        if (SceneMaster* director = SceneMaster::Instance()) director->HideLoading();
    });
}

}  // namespace game
