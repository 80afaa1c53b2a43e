#pragma once
// The daily missions' records. AchievementEntity is one catalogue entry (also copied into
// each mission of the day); Mission one mission of the day; AchievementSave the record
// kept as JSON under the preference key "ACHIEVEMENT_SAVE_NAME":
//
//   {"lastDay":14,"dailyMissions":[{"achievement":{"id":"get-ranks","name":"Climber",
//    "description":"Climb {0} ranks","minRequire":2,"maxRequire":5,"multipleRequire":50},
//    "require":150,"current":40,"completed":false,"claimed":false}, ...]}
//
// Member names and order are part of the stored format.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/json_record.h"

namespace game {

struct AchievementEntity {
    std::string id;           // the mission kind; progress events name it; its icon's name
    std::string name;         // the title of the notice and the menu row
    std::string description;  // "{0}" stands for the mission's target
    int32_t minRequire = 1;   // the random factor's lower bound (inclusive)
    int32_t maxRequire = 1;   // the random factor's upper bound (exclusive)
    int32_t multipleRequire = 1;
};
ANTLINE_RECORD(AchievementEntity, id, name, description, minRequire, maxRequire, multipleRequire)

struct Mission {
    AchievementEntity achievement;
    int32_t require = 1;  // the target
    int32_t current = 0;  // progress, 0 to require
    bool completed = false;
    bool claimed = false;
};
ANTLINE_RECORD(Mission, achievement, require, current, completed, claimed)

struct AchievementSave {
    int32_t lastDay = 0;  // day of the month (1-31) of the last draw; 0: never drawn
    std::vector<Mission> dailyMissions;
};
ANTLINE_RECORD(AchievementSave, lastDay, dailyMissions)

}  // namespace game
