#pragma once
// Level files: one JSON file per level under assets/levels/ (the format is documented
// in assets/levels/README.md). A file is read into a LevelDesign, checked whole, and
// refused with its path and the offending field when anything is wrong.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/status.h"
#include "engine/math/math.h"

namespace content {

struct HoleDesign {
    engine::Vector2 position{0};  // (x, z) on the floor
    float facing = 0;             // degrees about +Y; 0 faces +Z
    float spawnRate = 1.0f;       // seconds between two ants
};

struct BoxDesign {
    engine::Vector2 position{0};       // (x, z)
    engine::Vector3 size{1, 0.6f, 1};  // width, height, depth
    float rotation = 0;                // degrees about +Y
};

struct SpikeDesign {
    engine::Vector2 position{0};
    engine::Vector2 size{1, 1};  // width, depth of the spike bed
    float rotation = 0;
};

struct LevelDesign {
    std::string path;  // the resource path it was read from
    int number = 0;    // its place in the level order (from 1)
    std::string title;
    bool generateCollider = false;
    engine::Vector2 floorSize{10, 10};
    engine::Vector2 exitPosition{0, -3.5f};
    engine::Vector2 exitHalfSize{0.7f, 0.7f};
    engine::Vector2 foodPosition{0, 2.5f};
    int foodPieces = 5;
    std::vector<HoleDesign> holes;
    std::vector<BoxDesign> obstacles;
    std::vector<SpikeDesign> spikes;
    nlohmann::json hazards = nlohmann::json::array();  // later kinds of level content
    nlohmann::json key;                                // optional key pickup
    std::vector<engine::Vector2> guide;                // suggested first stroke, (x, z) points
    nlohmann::json solution;                           // {"events": [...]} input script
    float winWithin = 60;                              // game seconds the solution needs at most
    bool needsDrawing = true;  // false: the ants win it on their own (opening levels)
};

// Parses and checks one level file's text; `path` is used in messages.
engine::Result<LevelDesign> ParseLevel(const std::string& path, const std::string& text);

// Every level file of assets/levels/ in file-name order ("01_first_steps.json" ...).
engine::Result<std::vector<LevelDesign>> LoadAllLevels();

}  // namespace content
