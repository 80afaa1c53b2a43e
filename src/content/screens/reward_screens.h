#pragma once
// The two reward scenes, opened over the next level by the win panel's NEXT
// (game::RewardProgress) and closed by their own buttons:
//
//   RewardSkin (canvas 45)    a dim over the level that takes every press, a warm burst
//                             of rays behind the card; a card with
//                             "NEW SKIN!", the offered skin walking on a turning podium
//                             (its camera draws into "reward_skin"), its name, CLAIM
//                             (green: the skin is yours and you wear it) and "No thanks"
//   RewardArena (canvas 45)   the same card with "NEW ARENA!", the arena's preview
//                             picture, its name, "Play it next level!", CLAIM (the arena
//                             joins yours) and "No thanks" (it is played once all the same)
//
// Report: the "items" section (screens/items_report.h).

#include "engine/core/world.h"

namespace content {

struct RewardSkinTaps {
    static constexpr const char* CLAIM = "RewardSkin/Claim";
    static constexpr const char* SKIP = "RewardSkin/Skip";
};
struct RewardArenaTaps {
    static constexpr const char* CLAIM = "RewardArena/Claim";
    static constexpr const char* SKIP = "RewardArena/Skip";
};

// Registers the scenes "RewardSkin" and "RewardArena" and their tap paths.
void RegisterRewardScreens(engine::World& world);

}  // namespace content
