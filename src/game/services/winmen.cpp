/*
 * Requests one interstitial per enable: hasBeenShown blocks later frames until OnEnable clears it.
 */
#include "game/services/winmen.h"

#include "engine/core/log.h"
#include "game/services/tarn_sdk.h"

namespace game {

void winmen::Update() {
    if (!gameObject().activeSelf() || hasBeenShown) return;
    engine::Log::Debug("显示插屏广告");
    Tarn::Sdk::showInter();
    hasBeenShown = true;
}

}  // namespace game
