#pragma once
// Plays one shipped level the way `antline --headless --script FILE --until win` does:
// a fresh World booted with the game's content, the saved level number set to the
// level, seed 1 unless told, 1/60 s frames, and the script fed through app::ScriptPlayer into the
// same Input the platform feeds. Stops at the win or at `seconds` of game time.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "game/level/ant.h"

namespace app {

struct LevelOutcome {
    bool won = false;
    double time = 0;                    // game seconds when the run stopped (the win, or the bound)
    std::string playedFile;             // the level file the controller built
    int home = 0;                       // pieces counted home
    double firstHome = -1;              // game seconds when the first piece came home; -1: none did
    game::Ant::Stats ants;              // what became of the ants
    int walls = 0;                      // lines the drawer started
    bool keyTaken = false;              // an ant took the level's key
    double keyTime = -1;                // game seconds when it was taken; -1: it was not
    std::vector<std::string> problems;  // script events that could not be applied
    std::string error;                  // the script did not parse
};

// Called after every frame, while the level is live (for traces in experiments).
using LevelObserver = std::function<void(engine::World&)>;

// Integer preferences stored before the game starts (an upgrade's level, say).
using StoredInts = std::vector<std::pair<std::string, int32_t>>;

// Plays level `number` with `script` (none: no input) for at most `seconds` of game time,
// the run seeded with `seed` (as --seed seeds it).
LevelOutcome PlayLevel(int number, const nlohmann::json& script, double seconds,
                       const LevelObserver& observer = {}, const StoredInts& stored = {},
                       std::uint64_t seed = 1);

}  // namespace app
