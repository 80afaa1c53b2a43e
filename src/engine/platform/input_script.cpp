/*
 * Turns a JSON input script into a list of checked, time-ordered events. ParseInputScript parses
 * the text and passes the document to ParseInputScriptJson, which sends each array element through
 * ReadEvent. That function checks the time, picks the kind by the key it finds and reads the
 * remaining fields through an EventReader. The first error ends the parse, so a caller gets either
 * the complete list or a status and never part of a script.
 */
#include "engine/platform/input_script.h"

#include <cmath>
#include <initializer_list>

#include "engine/core/json_parse.h"
#include "engine/core/key_names.h"

namespace engine {
namespace {

using nlohmann::json;

// Each event is read whole before the game sees it: a wrong type or a value out of range
// stops the script with the event's index and the field, instead of reaching an assert or
// an exception deep inside a frame.
class EventReader {
  public:
    // Keeps a reference to the event, so the JSON document must outlive the reader. The field
    // readers use at(), which throws on a missing key; callers therefore test contains() first.
    EventReader(const json& event, size_t index) : e_(event), index_(index) {}

    // Builds the common error form, for example: event 3: "t" must be a number.
    Status Bad(const std::string& field, const std::string& what) const {
        return Status::Error(StatusCode::Invalid,
                             "event " + std::to_string(index_) + ": \"" + field + "\" " + what);
    }

    // A key the event's kind does not use is most likely a misspelt field ("stat" for
    // "state") whose value would silently be lost.
    Status OnlyKnown(std::initializer_list<const char*> known) const {
        // Stops at the first unknown key and lists the permitted ones in the message.
        for (const auto& item : e_.items()) {
            bool ok = false;
            for (const char* k : known) ok = ok || item.key() == k;
            if (ok) continue;
            std::string list;
            for (const char* k : known) {
                if (!list.empty()) list += ", ";
                list += '"';
                list += k;
                list += '"';
            }
            return Bad(item.key(), "is not a field of this event (expected " + list + ")");
        }
        return Status::Ok();
    }

    Status Name(const char* field, std::string& out, const char* what) const {
        const json& v = e_.at(field);
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
            return Bad(field, std::string("must be ") + what);
        }
        // The limit counts bytes, not characters, so a name with non-ASCII letters reaches it
        // sooner.
        if (v.get_ref<const std::string&>().size() > MAX_SCRIPT_NAME) {
            return Bad(field, "is longer than " + std::to_string(MAX_SCRIPT_NAME) + " bytes");
        }
        out = v.get<std::string>();
        return Status::Ok();
    }

    Status Choice(const char* field, std::initializer_list<const char*> choices,
                  std::string& out) const {
        // A value that is not a string skips the comparison and gets the same error as an unknown
        // word.
        const json& v = e_.at(field);
        if (v.is_string()) {
            for (const char* c : choices) {
                if (v.get_ref<const std::string&>() == c) {
                    out = c;
                    return Status::Ok();
                }
            }
        }
        std::string list;
        size_t n = 0;
        for (const char* c : choices) {
            // n is already incremented when compared with the size, so the last choice is joined
            // with "or": "down", "move" or "up".
            if (n++ > 0) list += n == choices.size() ? " or " : ", ";
            list += '"';
            list += c;
            list += '"';
        }
        return Bad(field, "must be " + list);
    }

    Status Number(const char* field, double lo, double hi, double& out) const {
        const json& v = e_.at(field);
        if (!v.is_number()) return Bad(field, "must be a number");
        const double d = v.get<double>();
        // Both bounds are allowed. NaN needs the isfinite test because its comparisons with lo and
        // hi are false and would let it through.
        if (!std::isfinite(d) || d < lo || d > hi) {
            return Bad(field, "must be within [" + Fmt(lo) + ", " + Fmt(hi) + "]");
        }
        out = d;
        return Status::Ok();
    }

    Status Point(const char* field, double limit, const char* form, Vector2& out) const {
        const json& v = e_.at(field);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            return Bad(field, std::string("must be ") + form);
        }
        const double x = v[0].get<double>(), y = v[1].get<double>();
        // Checked as doubles, before the values are narrowed to float. The limit applies to each
        // coordinate separately, on both sides of zero.
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > limit ||
            std::fabs(y) > limit) {
            return Bad(field, "values must be within [" + Fmt(-limit) + ", " + Fmt(limit) + "]");
        }
        out = {static_cast<float>(x), static_cast<float>(y)};
        return Status::Ok();
    }

  private:
    static std::string Fmt(double v) {
        char buf[32];
        // %g keeps limits short in messages: 1 prints as "1", where std::to_string would give
        // "1.000000".
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }

    const json& e_;
    size_t index_;
};

Status ReadPointer(const json& e, const EventReader& r, ScriptEvent& ev) {
    if (Status s = r.OnlyKnown({"t", "pointer", "world", "screen"}); !s) return s;
    std::string kind;
    if (Status s = r.Choice("pointer", {"down", "move", "up"}, kind); !s) return s;
    ev.kind = kind == "down"   ? ScriptEvent::Kind::PointerDown
              : kind == "move" ? ScriptEvent::Kind::PointerMove
                               : ScriptEvent::Kind::PointerUp;
    // The two positions are alternatives in different coordinates, so giving both is an error
    // rather than a silent choice of one.
    if (e.contains("world") && e.contains("screen")) {
        return r.Bad("screen", "cannot be given together with \"world\"");
    }
    Vector2 point;
    if (e.contains("world")) {
        if (Status s = r.Point("world", MAX_SCRIPT_WORLD, "[x, z]", point); !s) return s;
        ev.world = point;
    } else if (e.contains("screen")) {
        if (Status s = r.Point("screen", MAX_SCRIPT_SCREEN, "[px, py]", point); !s) return s;
        // Only "up" may come without a position; then neither world nor screen is assigned. "down"
        // and "move" must say where.
        ev.screen = point;
    } else if (ev.kind != ScriptEvent::Kind::PointerUp) {
        return r.Bad("pointer", "needs \"world\" or \"screen\" when going " + kind);
    }
    return Status::Ok();
}

// Reads one event into ev, which may be partly filled when an error is returned; the caller then
// discards it. lastT is the time of the event before it, or 0 for the first.
Status ReadEvent(const json& e, size_t index, double lastT, ScriptEvent& ev) {
    if (!e.is_object()) {
        return Status::Error(StatusCode::Invalid,
                             "event " + std::to_string(index) + ": expected an object");
    }
    const EventReader r(e, index);
    if (!e.contains("t")) return r.Bad("t", "is missing (the event's game time in seconds)");
    if (Status s = r.Number("t", 0, MAX_SCRIPT_TIME, ev.t); !s) return s;
    // Equal times pass, so several events can share one moment: 1.5 after 1.5 is accepted, 1.4
    // after 1.5 is not.
    if (ev.t < lastT) return r.Bad("t", "goes back in time; events must be in time order");

    // The first kind found decides the branch, and its OnlyKnown list leaves out the other kinds.
    // An event with both "tap" and "key" is therefore refused by the tap branch, naming "key".
    if (e.contains("pointer")) return ReadPointer(e, r, ev);
    if (e.contains("tap")) {
        if (Status s = r.OnlyKnown({"t", "tap"}); !s) return s;
        ev.kind = ScriptEvent::Kind::Tap;
        return r.Name("tap", ev.name, "an object path such as \"WinPanel/Next\"");
    }
    if (e.contains("key")) {
        if (Status s = r.OnlyKnown({"t", "key", "state"}); !s) return s;
        if (Status s = r.Name("key", ev.name, "a key name"); !s) return s;
        // A name no real key press produces would do nothing in the game.
        if (!IsKeyName(ev.name))
            return r.Bad("key", "\"" + ev.name +
                                    "\" is not a key name (\"LeftShift\", \"UpArrow\", \"W\", "
                                    "\"F1\" ...; the README lists them)");
        // Without "state" the event is a press; a release has to be written as "up".
        std::string state = "down";
        if (e.contains("state")) {
            if (Status s = r.Choice("state", {"down", "up"}, state); !s) return s;
        }
        ev.kind = state == "down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
        return Status::Ok();
    }
    if (e.contains("axis")) {
        if (Status s = r.OnlyKnown({"t", "axis", "value"}); !s) return s;
        if (Status s = r.Name("axis", ev.name, "an axis name"); !s) return s;
        if (!e.contains("value")) return r.Bad("value", "is missing");
        double value = 0;
        if (Status s = r.Number("value", -1, 1, value); !s) return s;
        // Comes after the value check, so an event with both a bad value and an unknown axis
        // reports the value.
        if (!IsAxisName(ev.name)) return r.Bad("axis", "must be \"Horizontal\" or \"Vertical\"");
        ev.kind = ScriptEvent::Kind::Axis;
        ev.value = static_cast<float>(value);
        return Status::Ok();
    }
    if (e.contains("app")) {
        if (Status s = r.OnlyKnown({"t", "app"}); !s) return s;
        std::string what;
        if (Status s = r.Choice("app", {"pause", "resume"}, what); !s) return s;
        ev.kind = what == "pause" ? ScriptEvent::Kind::Pause : ScriptEvent::Kind::Resume;
        return Status::Ok();
    }
    // Reached when none of the five kind keys is present, for example when only "t" is given.
    return Status::Error(
        StatusCode::Invalid,
        "event " + std::to_string(index) +
            ": expected one of \"pointer\", \"tap\", \"key\", \"axis\" or \"app\"");
}

}  // namespace

Result<std::vector<ScriptEvent>> ParseInputScript(std::string_view text) {
    Result<json> doc =
        ParseJson(text, {}, JsonLimits{MAX_SCRIPT_BYTES, JsonLimits::DEFAULT_MAX_DEPTH});
    if (!doc) return doc.status();
    return ParseInputScriptJson(*doc);
}

Result<std::vector<ScriptEvent>> ParseInputScriptJson(const nlohmann::json& doc) {
    // The order matters: indexing a const JSON object with a key it lacks is undefined, so
    // contains() must come before doc["events"].
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
        return Status::Error(StatusCode::Invalid, "expected an object with an \"events\" array");
    const auto& events = doc["events"];
    // Checked before reserve, so the count also bounds the memory set aside. An empty array is
    // valid and gives an empty list.
    if (events.size() > MAX_SCRIPT_EVENTS) {
        return Status::Error(StatusCode::Invalid,
                             "more than " + std::to_string(MAX_SCRIPT_EVENTS) + " events");
    }
    std::vector<ScriptEvent> out;
    out.reserve(events.size());
    double lastT = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        ScriptEvent ev;
        if (Status s = ReadEvent(events[i], i, lastT, ev); !s) return s;
        // Moves the lower bound for the next event's time up to this one.
        lastT = ev.t;
        out.push_back(std::move(ev));
    }
    return out;
}

}  // namespace engine
