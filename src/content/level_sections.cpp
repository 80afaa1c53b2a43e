/*
 * Fills a LevelDesign from a level's JSON, section by section, then checks that what was read fits
 * on the floor. The section readers share one LevelReader: the first problem sticks, and list
 * loops stop as soon as it has failed. Records start from their own defaults, and optional fields
 * overwrite them only when present. A record may be added to the design even though one of its
 * fields was refused, so the design is usable only if the reader has not failed. CheckPlacement
 * compares sections with each other and so has to follow them all.
 */
#include "content/level_sections.h"

#include <cmath>
#include <string_view>

#include "engine/platform/input_script.h"
#include "engine/tween/ease.h"

namespace content {

using nlohmann::json;

namespace {

constexpr size_t MAX_ID_LENGTH = 40;

// Builds the path used in messages: ("holes", 0) gives "holes[0]".
std::string At(const char* list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// An id names a file (<id>.json) and stays the same for the level's life: lower-case
// letters, digits and '_', starting with a letter.
bool GoodId(std::string_view id) {
    // The empty test must come first, as id[0] is read in the same condition. Plain range
    // comparisons keep the result independent of the locale.
    if (id.empty() || id.size() > MAX_ID_LENGTH || id[0] < 'a' || id[0] > 'z') return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// The entries of the array obj[key], each of which must be an object.
template <class Fn>
void EachObject(LevelReader& r, const json& obj, const char* key, bool required, size_t maxItems,
                Fn read) {
    // `key` serves as both lookup name and message path, so this suits top-level lists only. An
    // absent optional list gives nullptr and `read` is never called.
    const json* list = r.Array(obj, key, key, required, maxItems);
    if (!list) return;
    // Asking failed() on each round ends the loop after the first bad entry, and skips the entries
    // altogether when an earlier section has already failed.
    for (size_t i = 0; i < list->size() && !r.failed(); ++i) {
        const json& item = (*list)[i];
        if (!item.is_object()) {
            r.Fail(At(key, i), "must be an object");
            return;
        }
        read(item, At(key, i));
    }
}

// ---- Hazards: one reader per kind -----------------------------------------------------------

// Longest pause, delay or leg of a hazard, seconds.
constexpr float MAX_HAZARD_TIME = 60;

// A speed or a time that must be more than 0 (a patrol leg of no time, a spinner that
// does not turn).
void Positive(LevelReader& r, const json& h, const char* key, const std::string& f, float& out,
              float hi) {
    const std::string field = f + "." + key;
    // Number's lower bound lets 0 through, so 0 is refused separately. Number also returns true
    // for an absent key, which means the record's default is tested too and has to be above 0.
    if (r.Number(h, key, field, out, 0, hi, false) && out <= 0)
        r.Fail(field, "must be more than 0");
}

void Ease(LevelReader& r, const json& h, const std::string& f, engine::Ease& out) {
    std::string name;
    // The key is looked for first because Text succeeds on an absent optional key and leaves
    // `name` empty, which would then be looked up as an ease.
    if (!h.contains("ease") || !r.Text(h, "ease", f + ".ease", name, false)) return;
    if (auto ease = engine::EaseFromName(name))
        out = *ease;
    else
        r.Fail(f + ".ease", "'" + name + "' is not an ease (Linear, InOutSine, OutQuad ...)");
}

HazardDesign ReadPatrol(LevelReader& r, const json& h, const std::string& f) {
    // "kind" is listed although ReadHazards has already read it; without it each entry would be
    // refused for its own kind. The same holds for the other hazard readers.
    r.OnlyKnown(h, f + ".",
                {"kind", "position", "end", "size", "rotation", "time", "sleep", "delay", "ease"});
    PatrolDesign d;
    r.Vec2(h, "position", f + ".position", d.position, -MAX_FLOOR, MAX_FLOOR, true);
    r.Vec2(h, "end", f + ".end", d.end, -MAX_FLOOR, MAX_FLOOR, true);
    r.Vec3(h, "size", f + ".size", d.size, 0.1f, 10);
    r.Number(h, "rotation", f + ".rotation", d.rotation, -360, 360, false);
    Positive(r, h, "time", f, d.time, MAX_HAZARD_TIME);
    r.Number(h, "sleep", f + ".sleep", d.sleep, 0, MAX_HAZARD_TIME, false);
    r.Number(h, "delay", f + ".delay", d.delay, 0, MAX_HAZARD_TIME, false);
    Ease(r, h, f, d.ease);
    return d;
}

HazardDesign ReadPatrolPhysic(LevelReader& r, const json& h, const std::string& f) {
    // This kind moves by "speed" and has no "ease", so a "time" or "ease" copied from a patrol
    // entry is refused rather than ignored.
    r.OnlyKnown(h, f + ".",
                {"kind", "position", "end", "size", "rotation", "speed", "sleep", "delay"});
    PatrolPhysicDesign d;
    r.Vec2(h, "position", f + ".position", d.position, -MAX_FLOOR, MAX_FLOOR, true);
    r.Vec2(h, "end", f + ".end", d.end, -MAX_FLOOR, MAX_FLOOR, true);
    r.Vec3(h, "size", f + ".size", d.size, 0.1f, 10);
    r.Number(h, "rotation", f + ".rotation", d.rotation, -360, 360, false);
    // Faster than this a block would jump past ants between two frames.
    Positive(r, h, "speed", f, d.speed, 10);
    r.Number(h, "sleep", f + ".sleep", d.sleep, 0, MAX_HAZARD_TIME, false);
    r.Number(h, "delay", f + ".delay", d.delay, 0, MAX_HAZARD_TIME, false);
    return d;
}

HazardDesign ReadSpinPhysic(LevelReader& r, const json& h, const std::string& f) {
    r.OnlyKnown(h, f + ".", {"kind", "position", "size", "rotation", "speed", "delay"});
    SpinPhysicDesign d;
    r.Vec2(h, "position", f + ".position", d.position, -MAX_FLOOR, MAX_FLOOR, true);
    r.Vec3(h, "size", f + ".size", d.size, 0.1f, 10);
    r.Number(h, "rotation", f + ".rotation", d.rotation, -360, 360, false);
    // The upper bound is 360 here against 10 for a patrolPhysic block, so the two "speed" fields
    // are not interchangeable.
    Positive(r, h, "speed", f, d.speed, 360);
    r.Number(h, "delay", f + ".delay", d.delay, 0, MAX_HAZARD_TIME, false);
    return d;
}

HazardDesign ReadBall(LevelReader& r, const json& h, const std::string& f) {
    r.OnlyKnown(h, f + ".", {"kind", "position", "size", "mass", "force"});
    BallDesign d;
    r.Vec2(h, "position", f + ".position", d.position, -MAX_FLOOR, MAX_FLOOR, true);
    // Here "size" is a single number, unlike the three-value size of the block hazards.
    r.Number(h, "size", f + ".size", d.size, 0.2f, 3, false);
    Positive(r, h, "mass", f, d.mass, 1000);
    Positive(r, h, "force", f, d.force, 100000);
    return d;
}

HazardDesign ReadSpider(LevelReader& r, const json& h, const std::string& f) {
    r.OnlyKnown(h, f + ".", {"kind", "position", "facing"});
    SpiderDesign d;
    r.Vec2(h, "position", f + ".position", d.position, -MAX_FLOOR, MAX_FLOOR, true);
    r.Number(h, "facing", f + ".facing", d.facing, -360, 360, false);
    return d;
}

struct HazardKind {
    const char* name;
    HazardDesign (*read)(LevelReader& r, const json& entry, const std::string& field);
};

// Maps the file's "kind" to its reader by exact, case-sensitive match. ReadHazards also builds its
// list of expected kinds from these rows, so a new row shows up in that message by itself.
const HazardKind kHazardKinds[] = {
    {"patrol", ReadPatrol},         {"patrolPhysic", ReadPatrolPhysic},
    {"spinPhysic", ReadSpinPhysic}, {"ball", ReadBall},
    {"spider", ReadSpider},
};

engine::Vector2 PositionOf(const HazardDesign& h) {
    // The generic lambda is compiled for each alternative of HazardDesign, so a new hazard record
    // needs a `position` member to build.
    return std::visit([](const auto& d) { return d.position; }, h);
}

// The floor is centred on the origin, so half its side is the limit in each direction. On a floor
// 10 wide, a margin of 0.3 allows x from -4.7 to 4.7.
bool Inside(const LevelDesign& s, engine::Vector2 p, float margin = 0) {
    return std::fabs(p.x) <= s.floorSize.x / 2 - margin &&
           std::fabs(p.y) <= s.floorSize.y / 2 - margin;
}

// Whether (x, z) lies within the obstacle's footprint.
bool InsideBox(const BoxDesign& b, engine::Vector2 p) {
    const float a = -b.rotation * 0.017453292f;  // into the box's own axes
    const engine::Vector2 d = p - b.position;
    // Once turned into the box's axes, the point needs only a comparison with half the width and
    // half the depth. The height plays no part, and a point exactly on an edge counts as outside.
    const float u = d.x * std::cos(a) - d.y * std::sin(a);
    const float v = d.x * std::sin(a) + d.y * std::cos(a);
    return std::fabs(u) < b.size.x / 2 && std::fabs(v) < b.size.z / 2;
}

}  // namespace

void ReadHeader(LevelReader& r, const json& doc, LevelDesign& s) {
    // A newer format is caught first, so the message says so instead of giving a range, and the
    // return keeps the other header fields from being judged by this version's rules. A value that
    // is not an integer, such as "2" in quotes, falls through to WholeNumber, which refuses it.
    if (doc.contains("format") && doc["format"].is_number_integer() &&
        doc["format"].get<int64_t>() > LEVEL_FORMAT) {
        r.Fail("format", "is " + doc["format"].dump() + ", newer than this game reads (" +
                             std::to_string(LEVEL_FORMAT) + ")");
        return;
    }
    r.WholeNumber(doc, "format", "format", s.format, 1, LEVEL_FORMAT, true);
    // GoodId runs only on text that was really read, so a missing id is reported as missing.
    if (r.Text(doc, "id", "id", s.id, true) && !GoodId(s.id))
        r.Fail("id",
               "must be lower-case letters, digits and '_', starting with a letter, at most " +
                   std::to_string(MAX_ID_LENGTH) + " long");
    r.Text(doc, "title", "title", s.title, true);
    r.Bool(doc, "needsDrawing", "needsDrawing", s.needsDrawing);
    r.Bool(doc, "generateCollider", "generateCollider", s.generateCollider);
    r.Number(doc, "winWithin", "winWithin", s.winWithin, 1, 600, false);
    r.Number(doc, "par", "par", s.par, 1, 600, false);
}

void ReadFloor(LevelReader& r, const json& doc, LevelDesign& s) {
    if (const json* floor = r.Object(doc, "floor", "floor", true)) {
        r.OnlyKnown(*floor, "floor.", {"size"});
        // Both sides run from 4 to MAX_FLOOR. The placement checks depend on this size.
        r.Vec2(*floor, "size", "floor.size", s.floorSize, 4, MAX_FLOOR, true);
    }
}

void ReadExit(LevelReader& r, const json& doc, LevelDesign& s) {
    if (const json* exit = r.Object(doc, "exit", "exit", true)) {
        r.OnlyKnown(*exit, "exit.", {"position", "halfSize"});
        r.Vec2(*exit, "position", "exit.position", s.exitPosition, -MAX_FLOOR, MAX_FLOOR, true);
        // Measured from the centre, so 0.2 to 3 allows an exit 0.4 to 6 units across.
        r.Vec2(*exit, "halfSize", "exit.halfSize", s.exitHalfSize, 0.2f, 3, false);
    }
}

void ReadFood(LevelReader& r, const json& doc, LevelDesign& s) {
    if (const json* food = r.Object(doc, "food", "food", true)) {
        r.OnlyKnown(*food, "food.", {"position", "pieces"});
        r.Vec2(*food, "position", "food.position", s.foodPosition, -MAX_FLOOR, MAX_FLOOR, true);
        r.WholeNumber(*food, "pieces", "food.pieces", s.foodPieces, 1, 30, true);
    }
}

void ReadHoles(LevelReader& r, const json& doc, LevelDesign& s) {
    // An empty array would pass Array and simply give EachObject nothing to do, leaving a level
    // without holes, so it is refused here.
    if (doc.contains("holes") && doc["holes"].is_array() && doc["holes"].empty()) {
        r.Fail("holes", "needs at least one hole");
        return;
    }
    EachObject(r, doc, "holes", true, 8, [&](const json& h, const std::string& f) {
        r.OnlyKnown(h, f + ".", {"position", "facing", "spawnRate"});
        HoleDesign hole;
        r.Vec2(h, "position", f + ".position", hole.position, -MAX_FLOOR, MAX_FLOOR, true);
        r.Number(h, "facing", f + ".facing", hole.facing, -360, 360, false);
        r.Number(h, "spawnRate", f + ".spawnRate", hole.spawnRate, 0.05f, 30, false);
        // Each good entry adds exactly one record, in file order. CheckPlacement relies on that
        // when it names holes[i] by its index in the design; the other lists work the same way.
        s.holes.push_back(hole);
    });
}

void ReadObstacles(LevelReader& r, const json& doc, LevelDesign& s) {
    EachObject(r, doc, "obstacles", false, 64, [&](const json& o, const std::string& f) {
        r.OnlyKnown(o, f + ".", {"position", "size", "rotation"});
        BoxDesign b;
        r.Vec2(o, "position", f + ".position", b.position, -MAX_FLOOR, MAX_FLOOR, true);
        r.Vec3(o, "size", f + ".size", b.size, 0.05f, MAX_FLOOR);
        r.Number(o, "rotation", f + ".rotation", b.rotation, -360, 360, false);
        s.obstacles.push_back(b);
    });
}

void ReadSpikes(LevelReader& r, const json& doc, LevelDesign& s) {
    EachObject(r, doc, "spikes", false, 64, [&](const json& o, const std::string& f) {
        r.OnlyKnown(o, f + ".", {"position", "size", "rotation"});
        SpikeDesign sp;
        r.Vec2(o, "position", f + ".position", sp.position, -MAX_FLOOR, MAX_FLOOR, true);
        // Spikes take a flat [x, z] size, where obstacles take width, height and depth.
        r.Vec2(o, "size", f + ".size", sp.size, 0.2f, MAX_FLOOR, false);
        r.Number(o, "rotation", f + ".rotation", sp.rotation, -360, 360, false);
        s.spikes.push_back(sp);
    });
}

void ReadHazards(LevelReader& r, const json& doc, LevelDesign& s) {
    EachObject(r, doc, "hazards", false, 32, [&](const json& h, const std::string& f) {
        std::string kind;
        // Text has already recorded the problem, and that ends EachObject's loop.
        if (!r.Text(h, "kind", f + ".kind", kind, true)) return;
        for (const HazardKind& k : kHazardKinds)
            if (kind == k.name) {
                // The return matters: falling out of the loop means that no row matched, and leads
                // to the unknown-kind message.
                s.hazards.push_back(k.read(r, h, f));
                return;
            }
        std::string known;
        for (const HazardKind& k : kHazardKinds)
            known += (known.empty() ? "" : ", ") + std::string(k.name);
        r.Fail(f + ".kind", "'" + kind + "' is not a hazard kind (expected one of: " + known + ")");
    });
}

void ReadKey(LevelReader& r, const json& doc, LevelDesign& s) {
    if (const json* key = r.Object(doc, "key", "key", false)) {
        r.OnlyKnown(*key, "key.", {"position"});
        KeyDesign k;
        // s.key is set only after a good position, so a level without a "key" section keeps it
        // unset.
        if (r.Vec2(*key, "position", "key.position", k.position, -MAX_FLOOR, MAX_FLOOR, true))
            s.key = k;
    }
}

void ReadGuide(LevelReader& r, const json& doc, LevelDesign& s) {
    if (!doc.contains("guide")) return;
    const json& g = doc["guide"];
    // Entries here are bare points rather than objects, so EachObject does not fit and the array
    // is checked by hand.
    if (!g.is_array() || g.size() > 256) {
        r.Fail("guide", "must be an array of [x, z] points");
        return;
    }
    for (size_t i = 0; i < g.size() && !r.failed(); ++i) {
        engine::Vector2 p;
        if (r.Point(g[i], At("guide", i), p, -MAX_FLOOR, MAX_FLOOR)) s.guide.push_back(p);
    }
}

void ReadSolution(LevelReader& r, const json& doc, LevelDesign& s) {
    if (!doc.contains("solution")) return;
    // The parse serves as a check only; what the design keeps is the JSON itself, the form
    // FirstStroke takes.
    auto parsed = engine::ParseInputScriptJson(doc["solution"]);
    if (!parsed)
        r.Fail("solution", parsed.status().message());
    else
        s.solution = doc["solution"];
}

// With a "down" at (0,0), moves to (0.3,0) and (0.6,0) and an "up" at (0.8,0), the result is
// (0,0), (0.6,0), (0.8,0): 0.3 is too close to the start, and 0.8 is too close to 0.6 but is put
// back as the end. Each event must be a JSON object and world coordinates must be numbers, since
// the json calls throw otherwise.
std::vector<engine::Vector2> FirstStroke(const json& solution) {
    // Points closer than this to the last one kept add nothing a player could follow.
    constexpr float kSpacing = 0.5f;
    std::vector<engine::Vector2> stroke;
    if (!solution.is_object() || !solution.contains("events")) return stroke;
    bool down = false;
    engine::Vector2 last{0};
    for (const json& e : solution["events"]) {
        const std::string pointer = e.value("pointer", "");
        const bool hasPoint =
            e.contains("world") && e["world"].is_array() && e["world"].size() == 2;
        if (pointer == "down") {
            if (!hasPoint) return {};  // a stroke given in screen points: no guide
            down = true;
        }
        // Whatever comes before the first "down" is no part of the stroke.
        if (!down) continue;
        if (hasPoint) {
            // `last` follows every point, including those thinned out, so the true end of the
            // stroke is known after the loop.
            last = {e["world"][0].get<float>(), e["world"][1].get<float>()};
            if (stroke.empty() || glm::distance(stroke.back(), last) >= kSpacing)
                stroke.push_back(last);
        }
        // Tested after the point is taken, so the position of the "up" itself still counts.
        if (pointer == "up") break;
    }
    if (!stroke.empty() && stroke.back() != last) stroke.push_back(last);
    // A tap that never moves leaves one point, which draws no line, so it yields an empty result.
    if (stroke.size() < 2) stroke.clear();
    return stroke;
}

// Nothing returns early: Fail keeps the first problem, so the order of the checks decides which
// one is reported, and after an earlier failure they add nothing.
void CheckPlacement(LevelReader& r, const LevelDesign& s) {
    if (!Inside(s, s.foodPosition, 0.3f)) r.Fail("food.position", "lies off the floor");
    if (!Inside(s, s.exitPosition, 0)) r.Fail("exit.position", "lies off the floor");
    // The whole exit must fit, not just its centre. On a floor 10 wide, an exit at x = 4.5 may
    // have a half width of 0.5, while 0.6 would reach 5.1 and is refused.
    if (std::fabs(s.exitPosition.x) + s.exitHalfSize.x > s.floorSize.x / 2 ||
        std::fabs(s.exitPosition.y) + s.exitHalfSize.y > s.floorSize.y / 2)
        r.Fail("exit.halfSize", "makes the exit reach past the floor's edge");
    for (size_t i = 0; i < s.holes.size(); ++i)
        if (!Inside(s, s.holes[i].position, 0.2f))
            r.Fail(At("holes", i) + ".position", "lies off the floor");
    // Only the centre is tested, so an obstacle may reach over the floor's edge; the same goes for
    // spikes.
    for (size_t i = 0; i < s.obstacles.size(); ++i)
        if (!Inside(s, s.obstacles[i].position))
            r.Fail(At("obstacles", i) + ".position", "lies off the floor");
    for (size_t i = 0; i < s.spikes.size(); ++i)
        if (!Inside(s, s.spikes[i].position))
            r.Fail(At("spikes", i) + ".position", "lies off the floor");
    for (size_t i = 0; i < s.hazards.size(); ++i) {
        if (!Inside(s, PositionOf(s.hazards[i])))
            r.Fail(At("hazards", i) + ".position", "lies off the floor");
        // Only the two patrol kinds have a second point, so each is picked out by type; PositionOf
        // has covered the start.
        if (const auto* p = std::get_if<PatrolDesign>(&s.hazards[i]); p && !Inside(s, p->end))
            r.Fail(At("hazards", i) + ".end", "lies off the floor");
        if (const auto* p = std::get_if<PatrolPhysicDesign>(&s.hazards[i]); p && !Inside(s, p->end))
            r.Fail(At("hazards", i) + ".end", "lies off the floor");
        // A spider starts on the floor itself, not inside a block it could never leave.
        if (const auto* sp = std::get_if<SpiderDesign>(&s.hazards[i]))
            for (size_t k = 0; k < s.obstacles.size(); ++k)
                if (InsideBox(s.obstacles[k], sp->position))
                    r.Fail(At("hazards", i) + ".position", "lies inside " + At("obstacles", k));
    }
    if (s.key && !Inside(s, s.key->position)) r.Fail("key.position", "lies off the floor");
}

}  // namespace content
