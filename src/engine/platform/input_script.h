#pragma once
// Input scripts: JSON `{"events": [...]}`, each event at a game time "t" in seconds.
//
//   {"t": 0.5, "pointer": "down", "world": [x, z]}   pointer at a ground point (y = 0),
//   {"t": 0.6, "pointer": "move", "world": [x, z]}   seen through the main camera
//   {"t": 0.7, "pointer": "up",   "screen": [px, py]} or at screen pixels (top-left origin)
//   {"t": 1.0, "tap": "WinPanel/Next"}               click a widget by its object path
//   {"t": 1.0, "key": "LeftShift", "state": "down"}  key down / up
//   {"t": 1.0, "axis": "Vertical", "value": 1}       axis value in [-1, 1]
//   {"t": 2.0, "app": "pause"}                       application pause / resume
//
// Events are applied, in file order, before the first frame whose game time reaches "t".
//
// Every field is checked when the script is read: its type, its range (the bounds below)
// and that the event's kind uses it. An error names the event's index and the field:
//     event 3: "state" must be "down" or "up"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/status.h"
#include "engine/math/math.h"

namespace engine {

// Bounds of a script. A script file is refused before parsing when it is larger.
inline constexpr std::size_t MAX_SCRIPT_BYTES = 64u << 20;
inline constexpr std::size_t MAX_SCRIPT_EVENTS = 1'000'000;
inline constexpr double MAX_SCRIPT_TIME = 86400;      // "t": a day of game time
inline constexpr double MAX_SCRIPT_WORLD = 10000;     // |x|, |z| of a ground point
inline constexpr double MAX_SCRIPT_SCREEN = 1000000;  // |px|, |py| of a screen point
inline constexpr std::size_t MAX_SCRIPT_NAME = 1024;  // tap paths, key and axis names

struct ScriptEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Tap,
        KeyDown,
        KeyUp,
        Axis,
        Pause,
        Resume
    };
    double t = 0;
    Kind kind = Kind::PointerDown;
    std::optional<Vector2> world;   // ground point (x, z)
    std::optional<Vector2> screen;  // pixels, top-left origin
    std::string name;               // tap path, key or axis name
    float value = 0;                // axis value
};

// Parses and checks a whole script; an error names the event index and the field.
Result<std::vector<ScriptEvent>> ParseInputScript(std::string_view text);
// Converts events to the same JSON form (level files carry solutions this way).
Result<std::vector<ScriptEvent>> ParseInputScriptJson(const nlohmann::json& doc);

}  // namespace engine
