/*
 * Turns the argument list into a CommandLine in one left-to-right pass that ends at the first
 * error. An option with a value pulls it through a shared lambda, which also moves the loop past
 * it, and numbers are range-checked before they are stored. An option given twice keeps its last
 * value. An --until event has its form checked here, while CheckUntil looks its scene up later in
 * a World that already knows its scenes.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>

#include "engine/core/world.h"

namespace app {
namespace {

engine::Status Bad(const std::string& what) {
    return engine::Status::Error(engine::StatusCode::Invalid, what);
}

// The whole text must be the number: "12x" stops at the x, so ptr falls short of end and it fails.
// A leading space or plus sign, a value too big for T, and a minus sign for an unsigned T fail as
// well.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

constexpr const char* SCENE_PREFIX = "scene:";

// The events a run can wait for: the level won, play started, a scene loaded. Which
// scenes there are is the content's to say (CheckUntil).
bool KnownUntil(const std::string& event) {
    if (event == "win" || event == "level-start") return true;
    const std::string prefix = SCENE_PREFIX;
    // The length test refuses a bare "scene:", which names no scene.
    return event.rfind(prefix, 0) == 0 && event.size() > prefix.size();
}

}  // namespace

const char* Usage() {
    return "usage: antline [--headless] [--data-dir DIR] [--seed N] [--frames N | --seconds S]\n"
           "               [--script FILE] [--until EVENT] [--report FILE] [--screenshot FILE]\n"
           "               [--width W] [--height H] [--level N] [--debug]\n"
           "               [--date YYYY-MM-DD]\n"
           "  --until EVENT: win, level-start or scene:<Name> (e.g. scene:Gameplay)\n";
}

engine::Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference, so taking a value advances the loop itself. An empty value is
        // refused like a missing one. A single dash passes, so "-5" reaches the option's own range
        // check and gets its more exact message.
        auto value = [&](std::string& out) -> engine::Status {
            if (i + 1 >= args.size() || args[i + 1].empty()) return Bad(a + " needs a value");
            // "--report --data-dir DIR" would otherwise write a file named "--data-dir".
            if (args[i + 1].starts_with("--")) {
                return Bad(a + " needs a value, not the option '" + args[i + 1] +
                           "' (a file of that name can be given as ./" + args[i + 1] + ")");
            }
            // Without the increment the next turn would read the value as an unknown argument.
            out = args[++i];
            return engine::Status::Ok();
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--debug") {
            cl.debug = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the list still returns an
            // error instead of the help.
            cl.help = true;
        } else if (a == "--data-dir") {
            if (auto s = value(v); !s) return s;
            cl.dataDir = v;
        } else if (a == "--seed") {
            if (auto s = value(v); !s) return s;
            if (!ParseNumber(v, cl.seed))
                return Bad("--seed takes a non-negative whole number, not '" + v + "'");
        } else if (a == "--frames") {
            if (auto s = value(v); !s) return s;
            // The limit works out at 86400 * 60 = 5184000 frames, and 0 is accepted as a length.
            int64_t n = 0;
            if (!ParseNumber(v, n) || n < 0 || n > MAX_RUN_FRAMES)
                return Bad("--frames takes a whole number from 0 to " +
                           std::to_string(MAX_RUN_FRAMES) +
                           " (a day at 60 frames a second), not '" + v + "'");
            cl.frames = n;
        } else if (a == "--seconds") {
            if (auto s = value(v); !s) return s;
            // from_chars also reads "nan" and "inf" as doubles. NaN compares false with both
            // bounds and would slip through them, hence the isfinite test.
            double d = 0;
            if (!ParseNumber(v, d) || !std::isfinite(d) || d < 0 || d > MAX_RUN_SECONDS)
                return Bad("--seconds takes a number from 0 to 86400 (a day of game time), not '" +
                           v + "'");
            cl.seconds = d;
        } else if (a == "--script") {
            if (auto s = value(v); !s) return s;
            cl.script = v;
        } else if (a == "--until") {
            if (auto s = value(v); !s) return s;
            if (!KnownUntil(v))
                return Bad("--until takes win, level-start or scene:<Name>, not '" + v + "'");
            cl.until = v;
        } else if (a == "--report") {
            if (auto s = value(v); !s) return s;
            cl.report = v;
        } else if (a == "--screenshot") {
            if (auto s = value(v); !s) return s;
            cl.screenshot = v;
        } else if (a == "--width" || a == "--height") {
            if (auto s = value(v); !s) return s;
            // Both sizes share one check; the conditional below picks the field that n is assigned
            // to.
            int n = 0;
            if (!ParseNumber(v, n) || n < 16 || n > 8192)
                return Bad(a + " takes a whole number of pixels from 16 to 8192, not '" + v + "'");
            (a == "--width" ? cl.width : cl.height) = n;
        } else if (a == "--level") {
            if (auto s = value(v); !s) return s;
            int32_t n = 0;
            if (!ParseNumber(v, n) || n < 1)
                return Bad("--level takes a level number from 1, not '" + v + "'");
            cl.level = n;
        } else if (a == "--date") {
            if (auto s = value(v); !s) return s;
            auto date = engine::CalendarDate::Parse(v);
            if (!date) return Bad("--date: " + date.status().message());
            cl.date = *date;
        } else {
            return Bad("unknown argument '" + a + "' (see --help)");
        }
    }
    // Tested after the loop so the order of the two does not matter. It asks whether each was
    // given, not its value, so "--frames 0 --seconds 5" is refused too.
    if (cl.frames && cl.seconds) return Bad("--frames and --seconds cannot be used together");
    return cl;
}

engine::Status CheckUntil(const std::string& until, const engine::World& world) {
    const std::string prefix = SCENE_PREFIX;
    // win and level-start name no scene, so there is nothing to look up.
    if (until.rfind(prefix, 0) != 0) return engine::Status::Ok();
    const std::string scene = until.substr(prefix.size());
    if (world.HasScene(scene)) return engine::Status::Ok();
    std::string names;
    for (const std::string& name : world.SceneNames()) names += (names.empty() ? "" : ", ") + name;
    return Bad("--until scene:<Name> takes a scene of the game (" + names + "), not '" + until +
               "'");
}

}  // namespace app
