/*
 * Loads the mission catalogue from JSON and mends entries that cannot be used as written. When
 * loading or reading fails, Load logs an error and returns an empty catalogue, which makes
 * Achievement::InitDaily keep the stored missions.
 */
#include "game/progression/achievement_data.h"

#include <set>

#include "engine/core/log.h"

namespace game {

AchievementData AchievementData::Load(const engine::AssetStore& assets, std::string_view path) {
    AchievementData data;
    engine::Result<nlohmann::json> json = assets.LoadJson(path);
    if (!json) {
        engine::Log::Error("AchievementData: " + json.status().message() + "; no missions today");
        return data;
    }
    // Read into a separate object, so a failure halfway returns the empty `data` and not a partly
    // filled catalogue.
    AchievementData read;
    if (engine::Status s = engine::JsonRecord::ReadInto(*json, read); !s) {
        engine::Log::Error("AchievementData '" + std::string(path) + "': " + s.message() +
                           "; no missions today");
        return data;
    }
    for (const std::string& warning : read.Mend())
        engine::Log::Warning("AchievementData '" + std::string(path) + "': " + warning);
    return read;
}

std::vector<std::string> AchievementData::Mend() {
    std::vector<std::string> warnings;
    std::vector<AchievementEntity> kept;
    std::set<std::string> ids;
    for (size_t i = 0; i < achievements.size(); ++i) {
        AchievementEntity e = achievements[i];
        const std::string where = "entry " + std::to_string(i) + " ('" + e.id + "')";
        // The first entry with an id wins and later ones are dropped, as missions are looked up by
        // id. An empty id is tested first and never enters the set.
        if (e.id.empty() || !ids.insert(e.id).second) {
            warnings.push_back(where + (e.id.empty() ? " has no id" : " repeats an id") +
                               "; left out");
            continue;
        }
        if (e.maxRequire < e.minRequire) {
            warnings.push_back(where + ": maxRequire " + std::to_string(e.maxRequire) +
                               " is below minRequire " + std::to_string(e.minRequire) +
                               "; its target is minRequire x multipleRequire");
            // For example, min 5 and max 2 become 5 and 5, and NewMission then uses 5 without a
            // random draw.
            e.maxRequire = e.minRequire;
        }
        // Such an entry is kept unchanged; the clamp in NewMission raises its target, so 0 x 10
        // becomes 1.
        if (e.minRequire < 1 || e.multipleRequire < 1) {
            warnings.push_back(where + ": minRequire and multipleRequire must be 1 or more; " +
                               "its target is at least 1");
        }
        kept.push_back(std::move(e));
    }
    achievements = std::move(kept);
    return warnings;
}

}  // namespace game
