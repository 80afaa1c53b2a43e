#pragma once
// The readers of a level file's sections, one per section, each reading its part of the
// file's JSON object `doc` into `design` and reporting its first problem through
// `reader`. ParseLevel (level_file.h) runs them in the order below, then CheckPlacement.
// A new section is a new reader here and a row in assets/levels/README.md; the
// top-level field list of ParseLevel names it.

#include <nlohmann/json.hpp>

#include "content/level_design.h"
#include "content/level_reader.h"

namespace content {

// The largest floor side, and the bound of every position on it.
inline constexpr float MAX_FLOOR = 40.0f;

// "format", "id", "title", "needsDrawing", "generateCollider", "winWithin", "par".
void ReadHeader(LevelReader& reader, const nlohmann::json& doc, LevelDesign& design);
void ReadFloor(LevelReader& reader, const nlohmann::json& doc, LevelDesign& design);
void ReadExit(LevelReader& reader, const nlohmann::json& doc, LevelDesign& design);
void ReadFood(LevelReader& reader, const nlohmann::json& doc, LevelDesign& design);
void ReadHoles(LevelReader& reader, const nlohmann::json& doc, LevelDesign& design);
void ReadObstacles(LevelReader& reader, const nlohmann::json& doc, LevelDesign& design);
void ReadSpikes(LevelReader& reader, const nlohmann::json& doc, LevelDesign& design);
// "hazards": each entry's "kind" picks its reader; a kind the game does not know is
// refused, as is a field its kind does not have.
void ReadHazards(LevelReader& reader, const nlohmann::json& doc, LevelDesign& design);
void ReadKey(LevelReader& reader, const nlohmann::json& doc, LevelDesign& design);
void ReadGuide(LevelReader& reader, const nlohmann::json& doc, LevelDesign& design);
// "solution": an input script, checked as `antline --script` checks one.
void ReadSolution(LevelReader& reader, const nlohmann::json& doc, LevelDesign& design);
// The first stroke of a solution's script (its world points from the first "down" to
// its "up", thinned to one point every half unit or more, the last point kept): the
// guide a level shows when its file gives none. Empty when the script has no stroke of
// two points or more in world points.
std::vector<engine::Vector2> FirstStroke(const nlohmann::json& solution);
// Whole-level checks once every section has been read: everything lies on the floor.
void CheckPlacement(LevelReader& reader, const LevelDesign& design);

}  // namespace content
