#include "game/core/level_choice.h"

#include <algorithm>
#include <cassert>

#include "engine/core/run_local.h"
#include "game/core/profile.h"

namespace game {
namespace {

// The level the next load plays instead of the saved one; 0: no override pending.
const engine::RunLocal<int32_t> gNextLoadLevel{0};
// The level on screen; 0: none.
const engine::RunLocal<int32_t> gOnScreen{0};

int32_t SavedLevelNumber() {
    Profile* profile = Profile::Instance();
    return profile ? profile->LevelNumber() : 1;
}

}  // namespace

void LevelChoice::PlayOnNextLoad(int32_t levelNumber) {
    assert(levelNumber >= 1 && "PlayOnNextLoad: level numbers start at 1");
    gNextLoadLevel = std::max<int32_t>(levelNumber, 1);
}

void LevelChoice::ClearNextLoad() {
    gNextLoadLevel = 0;
}

int32_t LevelChoice::LevelNumberToPlay() {
    return *gNextLoadLevel > 0 ? *gNextLoadLevel : SavedLevelNumber();
}

int32_t LevelChoice::TakeLevelNumberToPlay() {
    const int32_t number = LevelNumberToPlay();
    gNextLoadLevel = 0;  // one load only
    return number;
}

int32_t LevelChoice::CurrentLevelNumber() {
    return *gOnScreen > 0 ? *gOnScreen : LevelNumberToPlay();
}

int32_t LevelChoice::LevelOnScreen() {
    return *gOnScreen;
}

void LevelChoice::SetLevelOnScreen(int32_t levelNumber) {
    gOnScreen = std::max<int32_t>(levelNumber, 0);
}

}  // namespace game
