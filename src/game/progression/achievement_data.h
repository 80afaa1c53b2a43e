#pragma once
// AchievementData: the mission catalogue, the data asset "AchievementData"
// (assets/AchievementData.json: {"achievements": [entry, ...]}, each entry an
// AchievementEntity). Load reads and checks it; an entry the daily draw cannot use as
// written is mended or left out, with a warning naming it:
//   - no id, or an id an earlier entry has: left out (two missions of one id would share
//     one claim);
//   - maxRequire below minRequire: its target is minRequire x multipleRequire;
//   - a target that would be below 1 (bounds or multiplier of 0 or less): the target is
//     at least 1.
// A missing or unreadable asset is an empty catalogue (no missions are drawn), with an
// error in the log.

#include <string_view>
#include <vector>

#include "engine/storage/asset_store.h"
#include "game/progression/achievement_save.h"

namespace game {

struct AchievementData {
    static constexpr const char* ASSET = "AchievementData";

    std::vector<AchievementEntity> achievements;

    static AchievementData Load(const engine::AssetStore& assets, std::string_view path = ASSET);
    // The checks above over an already read catalogue; returns the warnings.
    std::vector<std::string> Mend();
};
ANTLINE_RECORD(AchievementData, achievements)

}  // namespace game
