#pragma once
// LevelReader: reads the fields of a level file's JSON, checking each one's type and
// range, and remembers the first problem with its field path ("holes[0].spawnRate").
// Bounds are compared in the type the record holds (a float field's bounds as floats),
// so a value written as the documented bound is accepted.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/status.h"
#include "engine/math/math.h"

namespace content {

class LevelReader {
  public:
    explicit LevelReader(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    bool failed() const { return !error_.empty(); }
    // Invalid, "<path>: field '<field>': <what>".
    engine::Status status() const;
    // Records a problem; only the first one is kept.
    void Fail(const std::string& field, const std::string& what);

    // Refuses a key outside `known`: most likely a misspelt field whose value would be lost.
    void OnlyKnown(const nlohmann::json& obj, const std::string& prefix,
                   std::initializer_list<const char*> known);

    // Each reads obj[key] into `out` when present, and returns false on a problem (and
    // for a missing key when `required`). `field` names it in messages.
    bool Number(const nlohmann::json& obj, const std::string& key, const std::string& field,
                float& out, float lo, float hi, bool required);
    bool WholeNumber(const nlohmann::json& obj, const std::string& key, const std::string& field,
                     int& out, int lo, int hi, bool required);
    bool Bool(const nlohmann::json& obj, const std::string& key, const std::string& field,
              bool& out);
    bool Text(const nlohmann::json& obj, const std::string& key, const std::string& field,
              std::string& out, bool required);
    bool Vec2(const nlohmann::json& obj, const std::string& key, const std::string& field,
              engine::Vector2& out, float lo, float hi, bool required);
    bool Vec3(const nlohmann::json& obj, const std::string& key, const std::string& field,
              engine::Vector3& out, float lo, float hi);
    // Reads `point` itself (an element of an array) as [x, z].
    bool Point(const nlohmann::json& point, const std::string& field, engine::Vector2& out,
               float lo, float hi);
    // obj[key] when it is an object (nullptr when missing or not one).
    const nlohmann::json* Object(const nlohmann::json& obj, const std::string& key,
                                 const std::string& field, bool required);
    // obj[key] when it is an array of at most `maxItems` entries.
    const nlohmann::json* Array(const nlohmann::json& obj, const std::string& key,
                                const std::string& field, bool required, size_t maxItems);

  private:
    std::string path_;
    std::string error_;
};

}  // namespace content
