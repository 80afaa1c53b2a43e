#pragma once
// The records a level file is read into (the file format is documented in
// assets/levels/README.md). Positions on the floor are (x, z) in world units; the floor
// is centred on (0, 0).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/math.h"

namespace content {

// The level file format this game reads; a file says which it is written in ("format").
inline constexpr int LEVEL_FORMAT = 1;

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

// The key pickup of a level ("key": {"position": [x, z]}).
struct KeyDesign {
    engine::Vector2 position{0};
};

// The moving hazards of a level ("hazards": [{"kind": ..., ...}]), one record per kind.
// Each kind has, so far, only the point it stands on (a spider's start); the fields of
// its motion arrive with the hazard itself. Adding a kind or a field: the record here,
// its reader in level_sections.cpp (kHazardKinds), its builder in level_builder.cpp,
// and its row in assets/levels/README.md.
struct PatrolDesign {  // "patrol": a block moved back and forth by a tween
    engine::Vector2 position{0};
};
struct PatrolPhysicDesign {  // "patrolPhysic": a block moved through its physics body
    engine::Vector2 position{0};
};
struct SpinPhysicDesign {  // "spinPhysic": a body turning about the vertical axis
    engine::Vector2 position{0};
};
struct BallDesign {  // "ball": a ball pushed sideways while the screen is held
    engine::Vector2 position{0};
};
struct SpiderDesign {  // "spider": a surface-walking spider, from its start point
    engine::Vector2 position{0};
};
using HazardDesign =
    std::variant<PatrolDesign, PatrolPhysicDesign, SpinPhysicDesign, BallDesign, SpiderDesign>;

struct LevelDesign {
    std::string path;  // the resource path it was read from ("assets/levels/first_steps.json")
    std::string id;    // stable name; the file is <id>.json and order.json lists it
    int format = LEVEL_FORMAT;
    int number = 0;  // its place in the level order (from 1)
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
    std::vector<HazardDesign> hazards;
    std::optional<KeyDesign> key;
    std::vector<engine::Vector2> guide;  // suggested first stroke, (x, z) points
    nlohmann::json solution;             // {"events": [...]} input script
    float winWithin = 60;                // game seconds the solution needs at most
    bool needsDrawing = true;            // false: the ants win it on their own (opening levels)
};

}  // namespace content
