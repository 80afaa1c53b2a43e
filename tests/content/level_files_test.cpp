#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/level_file.h"

using content::LevelDesign;
using content::ParseLevel;

namespace {

// A small level that parses; the table below breaks one thing at a time.
const char* kGood = R"({
  "title": "Test",
  "floor": {"size": [10, 10]},
  "exit": {"position": [0, -3.6], "halfSize": [0.7, 0.7]},
  "food": {"position": [0, 2.4], "pieces": 5},
  "holes": [{"position": [-3, -2], "facing": 30, "spawnRate": 1.0}],
  "obstacles": [{"position": [1, 1], "size": [2, 0.6, 0.5], "rotation": 10}],
  "spikes": [{"position": [-1, 1], "size": [1, 1]}],
  "guide": [[0, 0], [1, 1]],
  "winWithin": 30,
  "solution": {"events": [{"t": 0.5, "pointer": "down", "world": [0, 0]}, {"t": 0.6, "pointer": "up"}]}
})";

// kGood with `from` replaced by `to` (which must occur exactly once).
std::string Edit(const std::string& from, const std::string& to) {
    std::string text = kGood;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from << " occurs twice";
    return text.replace(at, from.size(), to);
}

}  // namespace

TEST(LevelFile, AGoodFileReadsWhole) {
    auto design = ParseLevel("levels/good.json", kGood);
    ASSERT_TRUE(design.ok()) << design.status().message();
    EXPECT_EQ(design->title, "Test");
    EXPECT_TRUE(design->needsDrawing);
    EXPECT_EQ(design->foodPieces, 5);
    ASSERT_EQ(design->holes.size(), 1u);
    EXPECT_FLOAT_EQ(design->holes[0].facing, 30);
    ASSERT_EQ(design->obstacles.size(), 1u);
    EXPECT_FLOAT_EQ(design->obstacles[0].size.z, 0.5f);
    ASSERT_EQ(design->spikes.size(), 1u);
    EXPECT_EQ(design->guide.size(), 2u);
    EXPECT_FLOAT_EQ(design->winWithin, 30);
    EXPECT_EQ(design->solution["events"].size(), 2u);

    auto opening =
        ParseLevel("levels/good.json",
                   Edit(R"("title": "Test",)", R"("title": "Test", "needsDrawing": false,)"));
    ASSERT_TRUE(opening.ok()) << opening.status().message();
    EXPECT_FALSE(opening->needsDrawing);
}

TEST(LevelFile, BrokenFilesAreRefusedWithThePathAndTheField) {
    struct Case {
        const char* what;
        std::string text;
        const char* field;  // must appear in the message; empty: only the path
    };
    const Case cases[] = {
        {"unreadable JSON", R"({"title": "x", "floor": )", ""},
        {"not an object", "[1, 2]", ""},
        {"missing title", Edit(R"("title": "Test",)", ""), "'title'"},
        {"missing floor", Edit(R"("floor": {"size": [10, 10]},)", ""), "'floor'"},
        {"missing food position", Edit(R"("position": [0, 2.4], )", ""), "'food.position'"},
        {"missing holes",
         Edit(R"("holes": [{"position": [-3, -2], "facing": 30, "spawnRate": 1.0}],)", ""),
         "'holes'"},
        {"no hole at all",
         Edit(R"([{"position": [-3, -2], "facing": 30, "spawnRate": 1.0}])", "[]"), "'holes'"},
        {"mistyped title", Edit(R"("title": "Test")", R"("title": 7)"), "'title'"},
        {"mistyped pieces", Edit(R"("pieces": 5)", R"("pieces": "five")"), "'food.pieces'"},
        {"mistyped floor size", Edit(R"("size": [10, 10])", R"("size": 10)"), "'floor.size'"},
        {"mistyped needsDrawing",
         Edit(R"("title": "Test",)", R"("title": "Test", "needsDrawing": "no",)"),
         "'needsDrawing'"},
        {"misspelt top-level field", Edit(R"("obstacles":)", R"("obstacels":)"), "'obstacels'"},
        {"misspelt hole field", Edit(R"("spawnRate": 1.0)", R"("spawnrate": 1.0)"),
         "'holes[0].spawnrate'"},
        {"pieces out of range", Edit(R"("pieces": 5)", R"("pieces": 0)"), "'food.pieces'"},
        {"pieces not whole", Edit(R"("pieces": 5)", R"("pieces": 2.5)"), "'food.pieces'"},
        {"floor too small", Edit(R"("size": [10, 10])", R"("size": [2, 10])"), "'floor.size'"},
        {"spawn rate zero", Edit(R"("spawnRate": 1.0)", R"("spawnRate": 0)"),
         "'holes[0].spawnRate'"},
        {"winWithin out of range", Edit(R"("winWithin": 30)", R"("winWithin": 0)"), "'winWithin'"},
        {"food off the floor", Edit(R"("position": [0, 2.4])", R"("position": [0, 9])"),
         "'food.position'"},
        {"hole off the floor", Edit(R"("position": [-3, -2])", R"("position": [-30, -2])"),
         "'holes[0].position'"},
        {"exit past the edge", Edit(R"("position": [0, -3.6])", R"("position": [0, -4.8])"),
         "'exit.halfSize'"},
        {"spike bed off the floor", Edit(R"("position": [-1, 1])", R"("position": [-1, 12])"),
         "'spikes[0].position'"},
        {"obstacle size of two numbers", Edit(R"("size": [2, 0.6, 0.5])", R"("size": [2, 0.6])"),
         "'obstacles[0].size'"},
        {"guide point not a pair", Edit(R"([[0, 0], [1, 1]])", R"([[0, 0], [1]])"), "'guide[1]'"},
        {"solution event without time",
         Edit(R"({"t": 0.6, "pointer": "up"})", R"({"pointer": "up"})"), "'solution'"},
        {"solution going back in time", Edit(R"("t": 0.6)", R"("t": 0.1)"), "'solution'"},
    };
    for (const Case& c : cases) {
        auto design = ParseLevel("assets/levels/broken.json", c.text);
        ASSERT_FALSE(design.ok()) << c.what;
        const std::string& message = design.status().message();
        EXPECT_EQ(message.rfind("assets/levels/broken.json: ", 0), 0u) << c.what << ": " << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << c.what << ": " << message;
    }
}

TEST(LevelFile, EveryShippedFileParsesInPlayOrder) {
    auto levels = content::LoadAllLevels();
    ASSERT_TRUE(levels.ok()) << levels.status().message();
    ASSERT_GE(levels->size(), 28u);
    std::set<std::string> titles;
    int opening = 0;
    for (size_t i = 0; i < levels->size(); ++i) {
        const LevelDesign& design = (*levels)[i];
        SCOPED_TRACE(design.path);
        EXPECT_EQ(design.number, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_LT((*levels)[i - 1].path, design.path) << "file-name order is play order";
        }
        EXPECT_TRUE(titles.insert(design.title).second) << "titles tell levels apart";
        EXPECT_TRUE(design.solution.is_object()) << "every level carries a reference solution";
        if (!design.needsDrawing) {
            opening++;
            EXPECT_LT(i, 2u) << "only the opening levels may be won without drawing";
        }
    }
    EXPECT_GE(static_cast<int>(levels->size()) - opening, 20)
        << "at least 20 levels that need drawing";
}
