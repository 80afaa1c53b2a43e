// The "hazards" of a level file: every kind reads whole with its defaults, and what
// makes no sense (a missing point, a leg of no time, a speed of zero or below, a number
// that is not finite, a spider off the floor or inside a block) is refused with the
// file's path and the field.
#include <gtest/gtest.h>

#include "content/level_file.h"

using namespace content;

namespace {

std::string Level(const std::string& hazards) {
    return R"({"format": 1, "id": "h", "title": "Hazards", "floor": {"size": [10, 10]},
      "exit": {"position": [0, -3.6]}, "food": {"position": [0, 2.4], "pieces": 5},
      "holes": [{"position": [-3, -2]}],
      "obstacles": [{"position": [3, 3], "size": [2, 0.6, 1], "rotation": 90}],
      "hazards": [)" +
           hazards + "]}";
}

TEST(HazardFile, EveryKindReadsWithItsFieldsAndDefaults) {
    auto design = ParseLevel("levels/h.json", Level(R"(
        {"kind": "patrol", "position": [-2, 0], "end": [2, 0], "time": 1.5, "sleep": 0,
         "ease": "InOutSine", "size": [1, 0.5, 0.4], "rotation": 30},
        {"kind": "patrolPhysic", "position": [0, 1], "end": [0, -1], "speed": 2, "delay": 1},
        {"kind": "spinPhysic", "position": [1, 1], "speed": 45},
        {"kind": "ball", "position": [-3, 3], "mass": 2, "force": 30, "size": 1},
        {"kind": "spider", "position": [0, -1], "facing": 90})"));
    ASSERT_TRUE(design.ok()) << design.status().message();
    ASSERT_EQ(design->hazards.size(), 5u);
    const auto& patrol = std::get<PatrolDesign>(design->hazards[0]);
    EXPECT_EQ(patrol.end, engine::Vector2(2, 0));
    EXPECT_FLOAT_EQ(patrol.time, 1.5f);
    EXPECT_FLOAT_EQ(patrol.sleep, 0);
    EXPECT_EQ(patrol.ease, engine::Ease::InOutSine);
    EXPECT_FLOAT_EQ(patrol.size.z, 0.4f);
    const auto& physic = std::get<PatrolPhysicDesign>(design->hazards[1]);
    EXPECT_FLOAT_EQ(physic.speed, 2);
    EXPECT_FLOAT_EQ(physic.sleep, 0.25f);  // the default
    const auto& spin = std::get<SpinPhysicDesign>(design->hazards[2]);
    EXPECT_FLOAT_EQ(spin.speed, 45);
    EXPECT_FLOAT_EQ(spin.size.x, 3);
    const auto& ball = std::get<BallDesign>(design->hazards[3]);
    EXPECT_FLOAT_EQ(ball.force, 30);
    EXPECT_FLOAT_EQ(std::get<SpiderDesign>(design->hazards[4]).facing, 90);
}

TEST(HazardFile, NonsenseIsRefusedWithThePathAndTheField) {
    struct Case {
        const char* hazard;
        const char* field;
    } cases[] = {
        {R"({"kind": "patrol", "position": [0, 0]})", "'hazards[0].end': is missing"},
        {R"({"kind": "patrolPhysic", "end": [0, 0]})", "'hazards[0].position': is missing"},
        {R"({"kind": "patrol", "position": [0, 0], "end": [1, 0], "time": 0})",
         "'hazards[0].time': must be more than 0"},
        {R"({"kind": "patrol", "position": [0, 0], "end": [1, 0], "time": -1})",
         "'hazards[0].time'"},
        {R"({"kind": "patrol", "position": [0, 0], "end": [1, 0], "sleep": -0.5})",
         "'hazards[0].sleep'"},
        {R"({"kind": "patrol", "position": [0, 0], "end": [1, 0], "ease": "Wobbly"})",
         "'hazards[0].ease'"},
        {R"({"kind": "patrol", "position": [0, 0], "end": [1, 9]})", "'hazards[0].end': lies off"},
        {R"({"kind": "patrolPhysic", "position": [0, 0], "end": [1, 0], "speed": 0})",
         "'hazards[0].speed': must be more than 0"},
        // JSON holds no NaN or infinity (1e999 is refused as malformed), so the largest
        // finite numbers stand in for them.
        {R"({"kind": "patrolPhysic", "position": [0, 0], "end": [1, 0], "speed": 1e308})",
         "'hazards[0].speed'"},
        {R"({"kind": "patrol", "position": [-1e308, 0], "end": [1, 0]})", "'hazards[0].position'"},
        {R"({"kind": "spinPhysic", "position": [0, 0], "speed": -90})", "'hazards[0].speed'"},
        {R"({"kind": "spinPhysic", "position": [0, 0], "delay": "soon"})", "'hazards[0].delay'"},
        {R"({"kind": "ball", "position": [0, 0], "mass": 0})", "'hazards[0].mass'"},
        {R"({"kind": "ball", "position": [0, 0], "force": -5})", "'hazards[0].force'"},
        {R"({"kind": "ball", "position": [0, 0], "size": [1]})", "'hazards[0].size'"},
        {R"({"kind": "spider", "position": [0, 5.5]})", "'hazards[0].position': lies off"},
        {R"({"kind": "spider", "position": [3.2, 3.8]})",
         "'hazards[0].position': lies inside obstacles[0]"},  // the block turned 90°
        {R"({"kind": "spider", "position": [0, 0], "end": [1, 1]})", "'hazards[0].end'"},
    };
    for (const Case& c : cases) {
        auto design = ParseLevel("assets/levels/h.json", Level(c.hazard));
        ASSERT_FALSE(design.ok()) << c.hazard;
        const std::string message = design.status().message();
        EXPECT_EQ(message.rfind("assets/levels/h.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << c.hazard << " -> " << message;
    }
    // The spider just beside the block starts fine.
    EXPECT_TRUE(ParseLevel("h.json", Level(R"({"kind": "spider", "position": [3.7, 3]})")));
}

}  // namespace
