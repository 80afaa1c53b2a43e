#pragma once
// UpgradeEffects: what each upgrade does in play, small and visible, read through
// UpgradePanel::GetUpdradeLevel and handed to the level as PlayBoosts:
//
//   "power"  the coins of a won level, +10 % a level (level 3: 50 coins pay 65)
//   "speed"  the ants' pace, +4 % a level, up to SPEED_MAX_LEVEL (+8 %): the whole walk
//            plays faster (AntPace::Faster), the releases too. Every shipped level's
//            reference solution still wins at every level to the cap; one more level
//            (+12 %) already loses two of them, the ants' ways round the spikes being
//            that fine
//   "star"   the fever gauge's charge per piece brought home, +5 % a level
//
// Levels count from 0 (nothing bought); a stored level past a cap counts as the cap.

#include <cstdint>

#include "game/core/play_boosts.h"

namespace game {

class UpgradeEffects {
  public:
    static constexpr const char* POWER = "power";
    static constexpr const char* SPEED = "speed";
    static constexpr const char* STAR = "star";

    static constexpr float COINS_PER_LEVEL = 0.10f;
    static constexpr float SPEED_PER_LEVEL = 0.04f;
    static constexpr int32_t SPEED_MAX_LEVEL = 2;
    static constexpr float FEVER_PER_LEVEL = 0.05f;

    // The factors of these upgrade levels.
    static PlayBoosts For(int32_t power, int32_t speed, int32_t star);
    // PlayBoosts::Current() from the stored levels.
    static void Apply();
};

}  // namespace game
