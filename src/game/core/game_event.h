#pragma once
// The events of the game's bus, with the values the game's records use.

#include <cstdint>

namespace game {

enum class GameEvent : int32_t {
    OnCoinChange = 0,
    OnGemChange = 1,
    OnLevelChange = 2,
    OnLevelWarmup = 3,
    OnLevelStart = 4,
    OnLevelEnd = 5,
    OnPreviewCoin = 6,
    OnInteractiveSkin = 7,
    OnTriggerAchievement = 8,
    OnMissionNotice = 9,
};

const char* GameEventName(GameEvent e);

}  // namespace game
