#pragma once
// The game binary's command line (documented in README.md; tests and tools rely on it):
//
//   antline [--headless] [--data-dir DIR] [--seed N] [--frames N | --seconds S]
//           [--script FILE] [--until EVENT] [--report FILE] [--screenshot FILE]
//           [--width W] [--height H] [--level N] [--debug] [--date YYYY-MM-DD]

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/status.h"
#include "engine/platform/clock.h"

namespace engine {
class World;
}

namespace app {

// A run is at most a day of game time, so that a headless run always ends.
inline constexpr double MAX_RUN_SECONDS = 86400;
inline constexpr int64_t MAX_RUN_FRAMES = 86400 * 60;

// An option's value never starts with "--" (that is the next option, forgotten value).
struct CommandLine {
    bool headless = false;
    std::optional<std::string> dataDir;
    uint64_t seed = 1;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::string> script;
    std::optional<std::string> until;
    std::optional<std::string> report;
    std::optional<std::string> screenshot;
    int width = 540;
    int height = 960;
    // Plays level N from a fresh data folder: the new player's record starts at level N
    // (a folder that already has a store is refused).
    std::optional<int32_t> level;
    bool debug = false;  // the developer's overlay on from the start
    // The local date the game sees (the daily missions turn on it); none: the machine's.
    std::optional<engine::CalendarDate> date;
    bool help = false;
};

// Parses argv[1..]; an error names the offending argument. `--until scene:<Name>` is
// checked for its form only: which scenes exist is known once the content is registered.
engine::Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args);

// Ok unless `until` waits for a scene that `world` has no recipe for; the error lists
// the scenes there are.
engine::Status CheckUntil(const std::string& until, const engine::World& world);

const char* Usage();

}  // namespace app
