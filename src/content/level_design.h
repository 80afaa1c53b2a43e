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
#include "engine/tween/ease.h"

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

// The moving hazards of a level ("hazards": [{"kind": ..., ...}]), one record per kind,
// built by content/hazard_prefabs.h. Adding a kind or a field: the record here, its
// reader in level_sections.cpp (kHazardKinds), its builder in hazard_prefabs.cpp, and its
// row in assets/levels/README.md. Times are seconds, speeds units (or degrees) a second.
struct PatrolDesign {                        // "patrol": a block moved back and forth by a tween
    engine::Vector2 position{0};             // home, (x, z)
    engine::Vector2 end{0};                  // the far point, (x, z)
    engine::Vector3 size{1.2f, 0.6f, 0.6f};  // width, height, depth
    float rotation = 0;                      // degrees about +Y
    float time = 1;                          // per leg, > 0
    float sleep = 0.25f;                     // still before each leg, >= 0
    float delay = 0;                         // before the first leg, >= 0
    engine::Ease ease = engine::Ease::Linear;
};
struct PatrolPhysicDesign {  // "patrolPhysic": a block moved through its physics body
    engine::Vector2 position{0};
    engine::Vector2 end{0};
    engine::Vector3 size{1.2f, 0.6f, 0.6f};
    float rotation = 0;
    float speed = 5;  // units a second, > 0
    float sleep = 0.25f;
    float delay = 0;
};
struct SpinPhysicDesign {  // "spinPhysic": a bar turning about its middle on a post
    engine::Vector2 position{0};
    engine::Vector3 size{3, 0.4f, 0.3f};  // length, height, thickness
    float rotation = 0;                   // starting yaw, degrees
    float speed = 90;                     // degrees a second, > 0
    float delay = 0;
};
struct BallDesign {  // "ball": a ball pushed towards +x while the screen is held
    engine::Vector2 position{0};
    float size = 0.8f;  // diameter
    float mass = 1;     // > 0
    float force = 12;   // newtons while held, > 0
};
struct SpiderDesign {  // "spider": the surface-walking spider, from its start point
    engine::Vector2 position{0};
    float facing = 0;  // degrees about +Y, 0 towards +z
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
    float par = 0;                       // game seconds for three stars; 0: none given
    bool needsDrawing = true;            // false: the ants win it on their own (opening levels)
};

}  // namespace content
