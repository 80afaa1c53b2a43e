/*
 * Turns the stored upgrade levels into multipliers and overwrites the shared PlayBoosts with them.
 * Each is 1 plus a fixed step per level, so level 0 gives exactly 1.
 */
#include "game/progression/upgrade_effects.h"

#include <algorithm>

#include "game/progression/upgrade_panel.h"

namespace game {

PlayBoosts UpgradeEffects::For(int32_t power, int32_t speed, int32_t star) {
    PlayBoosts b;
    b.winCoins = 1.0f + COINS_PER_LEVEL * static_cast<float>(std::max(power, 0));
    // Speed alone has an upper cap; negative levels count as 0 for all three.
    b.antSpeed = 1.0f + SPEED_PER_LEVEL * static_cast<float>(std::clamp(speed, 0, SPEED_MAX_LEVEL));
    b.feverCharge = 1.0f + FEVER_PER_LEVEL * static_cast<float>(std::max(star, 0));
    return b;
}

void UpgradeEffects::Apply() {
    PlayBoosts::Current() =
        For(UpgradePanel::GetUpdradeLevel(POWER), UpgradePanel::GetUpdradeLevel(SPEED),
            UpgradePanel::GetUpdradeLevel(STAR));
}

}  // namespace game
