#pragma once
// AchievementEarned: the mission progress message carried by
// GameEvent::OnTriggerAchievement. Whatever moves a daily mission on posts one, at the
// moment it happens, with the mission's id and the progress to add:
//
//   bus->PostNotification(GameEvent::OnTriggerAchievement, this,
//                         AchievementEarned(MissionIds::WIN_LEVELS, 1));
//
// The daily missions (progression/achievement.h) listen; every other parameter type is
// ignored. It lives with the bus because the parts that post it (the level, the
// profile, the leaderboard, the chest room) do not know the missions.

#include <cstdint>
#include <string>

namespace engine {
class Component;
}

namespace game {

struct AchievementEarned {
    std::string id;      // the mission id, compared exactly (case-sensitive)
    int32_t amount = 0;  // progress to add

    AchievementEarned(std::string missionId, int32_t progress)
        : id(std::move(missionId)), amount(progress) {}
};

// The ids the game posts progress for. The mission catalogue (assets/AchievementData.json)
// names its entries with these.
struct MissionIds {
    static constexpr const char* GET_RANKS = "get-ranks";        // ranks climbed on the leaderboard
    static constexpr const char* WIN_LEVELS = "win-levels";      // levels won
    static constexpr const char* BRING_PIECES = "bring-pieces";  // food pieces brought home
    static constexpr const char* DRAW_WALLS = "draw-walls";      // walls drawn
    static constexpr const char* EARN_COINS = "earn-coins";      // coins added to the purse
    static constexpr const char* OPEN_CHESTS = "open-chests";    // chests opened
    static constexpr const char* START_FEVERS = "start-fevers";  // fevers started
    static constexpr const char* BUY_UPGRADES = "buy-upgrades";  // upgrade levels taken
    static constexpr const char* COLLECT_KEYS = "collect-keys";  // chest keys picked up
};

// Posts OnTriggerAchievement from `sender` (may be none) with an AchievementEarned of
// `id` and `amount`, when the bus is up. Amounts of 0 or less post nothing.
void PostAchievement(engine::Component* sender, const char* id, int32_t amount = 1);

}  // namespace game
