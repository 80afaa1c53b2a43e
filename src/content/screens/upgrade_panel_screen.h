#pragma once
// The upgrade panel: three cards at the foot of the level screen's warm-up, under the
// arena, right of the missions button (from level 4 on; levels 1 to 3 keep the foot for
// the drawing hint). Each card, back to front: a cream card, the upgrade's icon, its name,
// its level ("LVL 2", the number bold) and a pill with what the next level costs: gold
// with a coin and the price, purple with a video mark and "FREE" when it goes for a
// rewarded video (coins short, or every third level), green "MAX" once complete.
//
//   Power  "COINS"  the coins of a won level, +10 % a level
//   Speed  "SPEED"  the ants' pace, +4 % a level, to level 3 (then MAX)
//   Star   "FEVER"  the fever gauge's charge per piece, +5 % a level
//
// Prices of the next level, by level bought so far: 100, 200, 350, 500, 750, 1000, 1500,
// 2000, then 3000 for every level after (UPGRADE_PRICES). Only the cards catch presses;
// they sit below the arena, so no press meant for the arena lands on them. A level-up
// pops the card.
//
// Report section "upgrades": each upgrade's level, the price of its next level, whether
// it is complete, and the factors play uses (PlayBoosts).

#include <cstdint>
#include <vector>

#include "engine/core/world.h"

namespace content {

// The cards, as input scripts tap them.
struct UpgradePanelTaps {
    static constexpr const char* POWER = "LevelCanvas/Warmup/Upgrades/Power";
    static constexpr const char* SPEED = "LevelCanvas/Warmup/Upgrades/Speed";
    static constexpr const char* STAR = "LevelCanvas/Warmup/Upgrades/Star";
};

inline const std::vector<int32_t> UPGRADE_PRICES{100, 200, 350, 500, 750, 1000, 1500, 2000, 3000};

void RegisterUpgradePanel(engine::World& world);

// Builds the panel into the warm-up group and returns its object ("Upgrades").
engine::GameObject& BuildUpgradePanel(engine::GameObject& warmup);

}  // namespace content
