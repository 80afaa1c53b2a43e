#pragma once
// PlayBoosts: what the player's upgrades do in play, as factors the level parts read
// where they apply them (the win's coins, the ants' speed, the fever's charge). The
// upgrades (progression/upgrade_effects.h) set them from the stored upgrade levels when
// the level screen comes up and after every level-up; until then, and in a level built
// without the upgrades, every factor is 1. One set per run, main thread only.

namespace game {

struct PlayBoosts {
    float winCoins = 1;     // the coins a won level pays, times
    float antSpeed = 1;     // the ants' walking speed, times
    float feverCharge = 1;  // the fever gauge's charge per piece brought home, times

    static PlayBoosts& Current();
};

}  // namespace game
