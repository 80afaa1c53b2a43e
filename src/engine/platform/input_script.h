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

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/status.h"
#include "engine/math/math.h"

namespace engine {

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
Result<std::vector<ScriptEvent>> ParseInputScript(const std::string& text);
// Converts events to the same JSON form (level files carry solutions this way).
Result<std::vector<ScriptEvent>> ParseInputScriptJson(const nlohmann::json& doc);

}  // namespace engine
