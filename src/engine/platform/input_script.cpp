#include "engine/platform/input_script.h"

#include <cmath>

#include "engine/platform/key_names.h"

namespace engine {
namespace {

constexpr size_t kMaxEvents = 1'000'000;

Status Bad(size_t index, const std::string& what) {
    return Status::Error(StatusCode::Invalid, "event " + std::to_string(index) + ": " + what);
}

bool ReadPoint(const nlohmann::json& v, Vector2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    const double x = v[0].get<double>(), y = v[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

}  // namespace

Result<std::vector<ScriptEvent>> ParseInputScript(const std::string& text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return Status::Error(StatusCode::Invalid, "not valid JSON");
    return ParseInputScriptJson(doc);
}

Result<std::vector<ScriptEvent>> ParseInputScriptJson(const nlohmann::json& doc) {
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
        return Status::Error(StatusCode::Invalid, "expected an object with an \"events\" array");
    const auto& events = doc["events"];
    if (events.size() > kMaxEvents) return Status::Error(StatusCode::Invalid, "too many events");
    std::vector<ScriptEvent> out;
    out.reserve(events.size());
    double lastT = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        if (!e.is_object()) return Bad(i, "expected an object");
        if (!e.contains("t") || !e["t"].is_number())
            return Bad(i, "\"t\" must be a number of seconds");
        ScriptEvent ev;
        ev.t = e["t"].get<double>();
        if (!std::isfinite(ev.t) || ev.t < 0) return Bad(i, "\"t\" must be a non-negative number");
        if (ev.t < lastT) return Bad(i, "\"t\" goes back in time; events must be in time order");
        lastT = ev.t;
        if (e.contains("pointer")) {
            const auto& p = e["pointer"];
            const std::string kind = p.is_string() ? p.get<std::string>() : "";
            if (kind == "down")
                ev.kind = ScriptEvent::Kind::PointerDown;
            else if (kind == "move")
                ev.kind = ScriptEvent::Kind::PointerMove;
            else if (kind == "up")
                ev.kind = ScriptEvent::Kind::PointerUp;
            else
                return Bad(i, "\"pointer\" must be \"down\", \"move\" or \"up\"");
            Vector2 pt;
            if (e.contains("world")) {
                if (!ReadPoint(e["world"], pt)) return Bad(i, "\"world\" must be [x, z]");
                ev.world = pt;
            } else if (e.contains("screen")) {
                if (!ReadPoint(e["screen"], pt)) return Bad(i, "\"screen\" must be [px, py]");
                ev.screen = pt;
            } else if (ev.kind != ScriptEvent::Kind::PointerUp) {
                return Bad(i, "a pointer event needs \"world\" or \"screen\"");
            }
        } else if (e.contains("tap")) {
            if (!e["tap"].is_string() || e["tap"].get<std::string>().empty())
                return Bad(i, "\"tap\" must be an object path such as \"WinPanel/Next\"");
            ev.kind = ScriptEvent::Kind::Tap;
            ev.name = e["tap"].get<std::string>();
        } else if (e.contains("key")) {
            if (!e["key"].is_string()) return Bad(i, "\"key\" must be a key name");
            ev.name = e["key"].get<std::string>();
            // A name no real key press produces would do nothing in the game.
            if (!IsKeyName(ev.name))
                return Bad(i, "\"" + ev.name +
                                  "\" is not a key name (\"LeftShift\", \"UpArrow\", \"W\", "
                                  "\"F1\" ...; the README lists them)");
            const std::string state = e.value("state", std::string("down"));
            if (state == "down")
                ev.kind = ScriptEvent::Kind::KeyDown;
            else if (state == "up")
                ev.kind = ScriptEvent::Kind::KeyUp;
            else
                return Bad(i, "\"state\" must be \"down\" or \"up\"");
        } else if (e.contains("axis")) {
            if (!e["axis"].is_string()) return Bad(i, "\"axis\" must be an axis name");
            if (!e.contains("value") || !e["value"].is_number())
                return Bad(i, "\"value\" must be a number");
            ev.kind = ScriptEvent::Kind::Axis;
            ev.name = e["axis"].get<std::string>();
            if (!IsAxisName(ev.name))
                return Bad(i, "\"axis\" must be \"Horizontal\" or \"Vertical\"");
            const double v = e["value"].get<double>();
            if (!std::isfinite(v) || v < -1 || v > 1)
                return Bad(i, "\"value\" must be within [-1, 1]");
            ev.value = static_cast<float>(v);
        } else if (e.contains("app")) {
            const std::string a = e["app"].is_string() ? e["app"].get<std::string>() : "";
            if (a == "pause")
                ev.kind = ScriptEvent::Kind::Pause;
            else if (a == "resume")
                ev.kind = ScriptEvent::Kind::Resume;
            else
                return Bad(i, "\"app\" must be \"pause\" or \"resume\"");
        } else {
            return Bad(i, "expected one of \"pointer\", \"tap\", \"key\", \"axis\" or \"app\"");
        }
        out.push_back(std::move(ev));
    }
    return out;
}

}  // namespace engine
