/*
 * Turns single JSON values into the numbers, strings and vectors of a level record, refusing those
 * of the wrong type or out of range. A value is written to `out` only after its checks pass, so a
 * missing optional key or a refused value leaves the caller's default in place. Problems go
 * through Fail into the one shared error_, which failed() and status() then report. Keyed readers
 * look for the key before indexing, because a const json object must not be indexed with a key it
 * lacks.
 */
#include "content/level_reader.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace content {

using nlohmann::json;

namespace {

// "%g" keeps bounds short in messages: 0.05 prints as "0.05", where std::to_string would give
// "0.050000".
std::string Fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Both ends are accepted; NaN and infinity are refused whatever the bounds.
bool Within(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

// The JSON number as the float a record holds; a number no float holds is infinite.
float AsFloat(const json& v) {
    // Read as a double first, since casting a double beyond float's range is undefined. 1e39
    // becomes infinity here, which Within then refuses.
    const double d = v.get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        return std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

}  // namespace

// Builds an error even when error_ is empty, so ask failed() first.
engine::Status LevelReader::status() const {
    return engine::Status::Error(engine::StatusCode::Invalid, path_ + ": " + error_);
}

void LevelReader::Fail(const std::string& field, const std::string& what) {
    if (error_.empty()) error_ = "field '" + field + "': " + what;
}

// Called ahead of the field reads, this makes a misspelt required key show up as unknown rather
// than as a missing field, because the first problem wins.
void LevelReader::OnlyKnown(const json& obj, const std::string& prefix,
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

bool LevelReader::Number(const json& obj, const std::string& key, const std::string& field,
                         float& out, float lo, float hi, bool required) {
    if (!obj.contains(key)) {
        if (required) Fail(field, "is missing");
        // An absent optional key counts as success, so true does not mean that `out` was written.
        return !required;
    }
    const json& v = obj[key];
    if (!v.is_number()) {
        Fail(field, "must be a number");
        return false;
    }
    // The record holds a float: "0.05" is the float nearest 0.05 on both sides.
    const float f = AsFloat(v);
    if (!Within(f, lo, hi)) {
        Fail(field, "must be within [" + Fmt(lo) + ", " + Fmt(hi) + "]");
        return false;
    }
    out = f;
    return true;
}

bool LevelReader::WholeNumber(const json& obj, const std::string& key, const std::string& field,
                              int& out, int lo, int hi, bool required) {
    // Starts from the caller's value, though an absent key returns before it is copied back. Going
    // through float is exact for whole numbers up to 16,777,216, so keep bounds below that.
    float f = static_cast<float>(out);
    if (!Number(obj, key, field, f, static_cast<float>(lo), static_cast<float>(hi), required))
        return false;
    if (!obj.contains(key)) return true;
    if (f != std::floor(f)) {
        Fail(field, "must be a whole number");
        return false;
    }
    out = static_cast<int>(f);
    return true;
}

bool LevelReader::Bool(const json& obj, const std::string& key, const std::string& field,
                       bool& out) {
    if (!obj.contains(key)) return true;
    if (!obj[key].is_boolean()) {
        Fail(field, "must be true or false");
        return false;
    }
    out = obj[key].get<bool>();
    return true;
}

bool LevelReader::Text(const json& obj, const std::string& key, const std::string& field,
                       std::string& out, bool required) {
    if (!obj.contains(key)) {
        if (required) Fail(field, "is missing");
        return !required;
    }
    // An empty string is refused even for an optional key; leave the key out instead.
    if (!obj[key].is_string() || obj[key].get<std::string>().empty()) {
        Fail(field, "must be a non-empty string");
        return false;
    }
    out = obj[key].get<std::string>();
    return true;
}

bool LevelReader::Vec2(const json& obj, const std::string& key, const std::string& field,
                       engine::Vector2& out, float lo, float hi, bool required) {
    if (!obj.contains(key)) {
        if (required) Fail(field, "is missing");
        return !required;
    }
    return Point(obj[key], field, out, lo, hi);
}

bool LevelReader::Point(const json& v, const std::string& field, engine::Vector2& out, float lo,
                        float hi) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        Fail(field, "must be [x, z]");
        return false;
    }
    // The file's z lands in the vector's y, so code using these floor points reads y as depth.
    const engine::Vector2 r{AsFloat(v[0]), AsFloat(v[1])};
    if (!Within(r.x, lo, hi) || !Within(r.y, lo, hi)) {
        Fail(field, "values must be within [" + Fmt(lo) + ", " + Fmt(hi) + "]");
        return false;
    }
    out = r;
    return true;
}

bool LevelReader::Vec3(const json& obj, const std::string& key, const std::string& field,
                       engine::Vector3& out, float lo, float hi) {
    if (!obj.contains(key)) return true;
    const json& v = obj[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number()) {
        Fail(field, "must be [width, height, depth]");
        return false;
    }
    // All three values are checked before `out` changes, so a bad depth cannot leave a
    // half-written size.
    const engine::Vector3 r{AsFloat(v[0]), AsFloat(v[1]), AsFloat(v[2])};
    if (!Within(r.x, lo, hi) || !Within(r.y, lo, hi) || !Within(r.z, lo, hi)) {
        Fail(field, "values must be within [" + Fmt(lo) + ", " + Fmt(hi) + "]");
        return false;
    }
    out = r;
    return true;
}

const json* LevelReader::Object(const json& obj, const std::string& key, const std::string& field,
                                bool required) {
    if (!obj.contains(key)) {
        if (required) Fail(field, "is missing");
        return nullptr;
    }
    if (!obj[key].is_object()) {
        Fail(field, "must be an object");
        return nullptr;
    }
    // The pointer refers into `obj` and is valid only while that document lives unchanged. nullptr
    // alone does not tell absent from wrong; failed() does.
    return &obj[key];
}

const json* LevelReader::Array(const json& obj, const std::string& key, const std::string& field,
                               bool required, size_t maxItems) {
    if (!obj.contains(key)) {
        if (required) Fail(field, "is missing");
        return nullptr;
    }
    if (!obj[key].is_array()) {
        Fail(field, "must be an array");
        return nullptr;
    }
    // The limit itself is allowed: with maxItems 8, eight entries pass and nine are refused.
    if (obj[key].size() > maxItems) {
        Fail(field, "has more than " + std::to_string(maxItems) + " entries");
        return nullptr;
    }
    return &obj[key];
}

}  // namespace content
