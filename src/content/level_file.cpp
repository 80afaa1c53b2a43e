#include "content/level_file.h"

#include <cmath>

#include "engine/core/json_parse.h"
#include "engine/platform/input_script.h"
#include "engine/storage/asset_store.h"

namespace content {
namespace {

using nlohmann::json;

constexpr float kMaxFloor = 40.0f;

// Reads fields of one object, remembering the first problem with its field path.
class Reader {
  public:
    Reader(const std::string& path) : path_(path) {}

    bool failed() const { return !error_.empty(); }
    engine::Status status() const {
        return engine::Status::Error(engine::StatusCode::Invalid, path_ + ": " + error_);
    }
    void Fail(const std::string& field, const std::string& what) {
        if (error_.empty()) error_ = "field '" + field + "': " + what;
    }

    // A key outside `known` is most likely a misspelt field whose value would be lost.
    void OnlyKnown(const json& obj, const std::string& prefix,
                   std::initializer_list<const char*> known) {
        for (const auto& item : obj.items()) {
            bool ok = false;
            for (const char* k : known) ok = ok || item.key() == k;
            if (ok) continue;
            std::string list;
            for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            Fail(prefix + item.key(), "is not a level field (expected one of: " + list + ")");
            return;
        }
    }

    bool Number(const json& obj, const std::string& key, const std::string& field, float& out,
                float lo, float hi, bool required) {
        if (!obj.contains(key)) {
            if (required) Fail(field, "is missing");
            return !required;
        }
        const json& v = obj[key];
        if (!v.is_number()) {
            Fail(field, "must be a number");
            return false;
        }
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            Fail(field, "must be within [" + Fmt(lo) + ", " + Fmt(hi) + "]");
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    bool Vec2(const json& obj, const std::string& key, const std::string& field,
              engine::Vector2& out, float lo, float hi, bool required) {
        if (!obj.contains(key)) {
            if (required) Fail(field, "is missing");
            return !required;
        }
        const json& v = obj[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Fail(field, "must be [x, z]");
            return false;
        }
        engine::Vector2 r{v[0].get<float>(), v[1].get<float>()};
        for (float c : {r.x, r.y})
            if (!std::isfinite(c) || c < lo || c > hi) {
                Fail(field, "values must be within [" + Fmt(lo) + ", " + Fmt(hi) + "]");
                return false;
            }
        out = r;
        return true;
    }

    bool Vec3(const json& obj, const std::string& key, const std::string& field,
              engine::Vector3& out, float lo, float hi) {
        if (!obj.contains(key)) return true;
        const json& v = obj[key];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
            !v[2].is_number()) {
            Fail(field, "must be [width, height, depth]");
            return false;
        }
        engine::Vector3 r{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        for (float c : {r.x, r.y, r.z})
            if (!std::isfinite(c) || c < lo || c > hi) {
                Fail(field, "values must be within [" + Fmt(lo) + ", " + Fmt(hi) + "]");
                return false;
            }
        out = r;
        return true;
    }

    const json* Object(const json& obj, const std::string& key, const std::string& field,
                       bool required) {
        if (!obj.contains(key)) {
            if (required) Fail(field, "is missing");
            return nullptr;
        }
        if (!obj[key].is_object()) {
            Fail(field, "must be an object");
            return nullptr;
        }
        return &obj[key];
    }

    const json* Array(const json& obj, const std::string& key, const std::string& field,
                      bool required, size_t maxItems) {
        if (!obj.contains(key)) {
            if (required) Fail(field, "is missing");
            return nullptr;
        }
        if (!obj[key].is_array()) {
            Fail(field, "must be an array");
            return nullptr;
        }
        if (obj[key].size() > maxItems) {
            Fail(field, "has more than " + std::to_string(maxItems) + " entries");
            return nullptr;
        }
        return &obj[key];
    }

  private:
    static std::string Fmt(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
    std::string path_;
    std::string error_;
};

bool Inside(const LevelDesign& s, engine::Vector2 p, float margin = 0) {
    return std::fabs(p.x) <= s.floorSize.x / 2 - margin &&
           std::fabs(p.y) <= s.floorSize.y / 2 - margin;
}

}  // namespace

engine::Result<LevelDesign> ParseLevel(const std::string& path, const std::string& text) {
    engine::Result<json> parsed = engine::ParseJson(text, path);
    if (!parsed) return parsed.status();
    json& doc = *parsed;
    if (!doc.is_object())
        return engine::Status::Error(engine::StatusCode::Invalid, path + ": must be a JSON object");
    Reader r(path);
    LevelDesign s;
    s.path = path;
    r.OnlyKnown(doc, "",
                {"title", "needsDrawing", "generateCollider", "floor", "exit", "food", "holes",
                 "obstacles", "spikes", "hazards", "key", "guide", "winWithin", "solution"});
    if (!doc.contains("title"))
        r.Fail("title", "is missing");
    else if (!doc["title"].is_string() || doc["title"].get<std::string>().empty())
        r.Fail("title", "must be a non-empty string");
    else
        s.title = doc["title"].get<std::string>();
    if (doc.contains("needsDrawing")) {
        if (!doc["needsDrawing"].is_boolean())
            r.Fail("needsDrawing", "must be true or false");
        else
            s.needsDrawing = doc["needsDrawing"].get<bool>();
    }
    if (doc.contains("generateCollider")) {
        if (!doc["generateCollider"].is_boolean())
            r.Fail("generateCollider", "must be true or false");
        else
            s.generateCollider = doc["generateCollider"].get<bool>();
    }
    if (const json* floor = r.Object(doc, "floor", "floor", true)) {
        r.OnlyKnown(*floor, "floor.", {"size"});
        r.Vec2(*floor, "size", "floor.size", s.floorSize, 4, kMaxFloor, true);
    }
    if (const json* exit = r.Object(doc, "exit", "exit", true)) {
        r.OnlyKnown(*exit, "exit.", {"position", "halfSize"});
        r.Vec2(*exit, "position", "exit.position", s.exitPosition, -kMaxFloor, kMaxFloor, true);
        r.Vec2(*exit, "halfSize", "exit.halfSize", s.exitHalfSize, 0.2f, 3, false);
    }
    if (const json* food = r.Object(doc, "food", "food", true)) {
        r.OnlyKnown(*food, "food.", {"position", "pieces"});
        r.Vec2(*food, "position", "food.position", s.foodPosition, -kMaxFloor, kMaxFloor, true);
        float pieces = static_cast<float>(s.foodPieces);
        if (r.Number(*food, "pieces", "food.pieces", pieces, 1, 30, true)) {
            if (pieces != std::floor(pieces)) r.Fail("food.pieces", "must be a whole number");
            s.foodPieces = static_cast<int>(pieces);
        }
    }
    if (const json* holes = r.Array(doc, "holes", "holes", true, 8)) {
        if (holes->empty()) r.Fail("holes", "needs at least one hole");
        for (size_t i = 0; i < holes->size() && !r.failed(); ++i) {
            const std::string f = "holes[" + std::to_string(i) + "]";
            const json& h = (*holes)[i];
            if (!h.is_object()) {
                r.Fail(f, "must be an object");
                break;
            }
            r.OnlyKnown(h, f + ".", {"position", "facing", "spawnRate"});
            HoleDesign hs;
            r.Vec2(h, "position", f + ".position", hs.position, -kMaxFloor, kMaxFloor, true);
            r.Number(h, "facing", f + ".facing", hs.facing, -360, 360, false);
            r.Number(h, "spawnRate", f + ".spawnRate", hs.spawnRate, 0.05f, 30, false);
            s.holes.push_back(hs);
        }
    }
    if (const json* obs = r.Array(doc, "obstacles", "obstacles", false, 64)) {
        for (size_t i = 0; i < obs->size() && !r.failed(); ++i) {
            const std::string f = "obstacles[" + std::to_string(i) + "]";
            const json& o = (*obs)[i];
            if (!o.is_object()) {
                r.Fail(f, "must be an object");
                break;
            }
            r.OnlyKnown(o, f + ".", {"position", "size", "rotation"});
            BoxDesign b;
            r.Vec2(o, "position", f + ".position", b.position, -kMaxFloor, kMaxFloor, true);
            r.Vec3(o, "size", f + ".size", b.size, 0.05f, kMaxFloor);
            r.Number(o, "rotation", f + ".rotation", b.rotation, -360, 360, false);
            s.obstacles.push_back(b);
        }
    }
    if (const json* spikes = r.Array(doc, "spikes", "spikes", false, 64)) {
        for (size_t i = 0; i < spikes->size() && !r.failed(); ++i) {
            const std::string f = "spikes[" + std::to_string(i) + "]";
            const json& o = (*spikes)[i];
            if (!o.is_object()) {
                r.Fail(f, "must be an object");
                break;
            }
            r.OnlyKnown(o, f + ".", {"position", "size", "rotation"});
            SpikeDesign sp;
            r.Vec2(o, "position", f + ".position", sp.position, -kMaxFloor, kMaxFloor, true);
            r.Vec2(o, "size", f + ".size", sp.size, 0.2f, kMaxFloor, false);
            r.Number(o, "rotation", f + ".rotation", sp.rotation, -360, 360, false);
            s.spikes.push_back(sp);
        }
    }
    if (doc.contains("hazards")) {
        if (!doc["hazards"].is_array())
            r.Fail("hazards", "must be an array");
        else
            s.hazards = doc["hazards"];
    }
    if (doc.contains("key")) s.key = doc["key"];
    if (doc.contains("guide")) {
        const json& g = doc["guide"];
        if (!g.is_array() || g.size() > 256) {
            r.Fail("guide", "must be an array of [x, z] points");
        } else {
            for (size_t i = 0; i < g.size() && !r.failed(); ++i) {
                json wrap = {{"p", g[i]}};
                engine::Vector2 p;
                if (r.Vec2(wrap, "p", "guide[" + std::to_string(i) + "]", p, -kMaxFloor, kMaxFloor,
                           true))
                    s.guide.push_back(p);
            }
        }
    }
    if (doc.contains("solution")) {
        auto parsed = engine::ParseInputScriptJson(doc["solution"]);
        if (!parsed)
            r.Fail("solution", parsed.status().message());
        else
            s.solution = doc["solution"];
    }
    r.Number(doc, "winWithin", "winWithin", s.winWithin, 1, 600, false);
    if (r.failed()) return r.status();

    // Whole-level checks: everything must sit on the floor.
    if (!Inside(s, s.foodPosition, 0.3f)) r.Fail("food.position", "lies off the floor");
    if (!Inside(s, s.exitPosition, 0)) r.Fail("exit.position", "lies off the floor");
    if (std::fabs(s.exitPosition.x) + s.exitHalfSize.x > s.floorSize.x / 2 ||
        std::fabs(s.exitPosition.y) + s.exitHalfSize.y > s.floorSize.y / 2)
        r.Fail("exit.halfSize", "makes the exit reach past the floor's edge");
    for (size_t i = 0; i < s.holes.size(); ++i)
        if (!Inside(s, s.holes[i].position, 0.2f))
            r.Fail("holes[" + std::to_string(i) + "].position", "lies off the floor");
    for (size_t i = 0; i < s.obstacles.size(); ++i)
        if (!Inside(s, s.obstacles[i].position))
            r.Fail("obstacles[" + std::to_string(i) + "].position", "lies off the floor");
    for (size_t i = 0; i < s.spikes.size(); ++i)
        if (!Inside(s, s.spikes[i].position))
            r.Fail("spikes[" + std::to_string(i) + "].position", "lies off the floor");
    if (r.failed()) return r.status();
    return s;
}

engine::Result<std::vector<LevelDesign>> LoadAllLevels() {
    engine::AssetStore assets;
    auto files = assets.List("levels");
    if (!files) return files.status();
    std::vector<LevelDesign> levels;
    for (const std::string& name : *files) {
        if (name.size() < 5 || name.substr(name.size() - 5) != ".json") continue;
        const std::string path = "levels/" + name;
        auto text = assets.ReadText(path);
        if (!text)
            return engine::Status::Error(engine::StatusCode::IoError,
                                         path + ": " + text.status().message());
        auto design = ParseLevel("assets/" + path, *text);
        if (!design) return design.status();
        design->number = static_cast<int>(levels.size()) + 1;
        levels.push_back(std::move(*design));
    }
    if (levels.empty())
        return engine::Status::Error(engine::StatusCode::NotFound, "assets/levels: no level files");
    return levels;
}

}  // namespace content
