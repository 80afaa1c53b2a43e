/*
 * Checks how level JSON becomes LevelDesign records, first one text at a time through ParseLevel,
 * then whole folders through LoadAllLevels. The parse tests start from one good text and mostly
 * change a single spot in it, so a refusal can be put down to that spot and its message checked
 * for the path and the field. The folder tests write small levels and an order file into a
 * temporary assets folder before loading it. One more test loads the shipped levels and holds them
 * to rules the parser alone does not enforce, such as distinct titles and a reference solution.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/level_file.h"
#include "engine/core/log.h"
#include "engine/storage/asset_store.h"
#include "engine/temp_folder.h"

using content::LevelDesign;
using content::ParseLevel;

namespace {

// A small level that parses; the table below breaks one thing at a time.
const char* kGood = R"({
  "format": 1,
  "id": "test",
  "title": "Test",
  "floor": {"size": [10, 10]},
  "exit": {"position": [0, -3.6], "halfSize": [0.7, 0.7]},
  "food": {"position": [0, 2.4], "pieces": 5},
  "holes": [{"position": [-3, -2], "facing": 30, "spawnRate": 1.0}],
  "obstacles": [{"position": [1, 1], "size": [2, 0.6, 0.5], "rotation": 10}],
  "spikes": [{"position": [-1, 1], "size": [1, 1]}],
  "guide": [[0, 0], [1, 1]],
  "winWithin": 30,
  "key": {"position": [2, -1]},
  "hazards": [{"kind": "patrol", "position": [1, -2], "end": [3, -2]}, {"kind": "spider", "position": [-2, 2]}],
  "solution": {"events": [{"t": 0.5, "pointer": "down", "world": [0, 0]}, {"t": 0.6, "pointer": "up"}]}
})";

// kGood with `from` replaced by `to` (which must occur exactly once).
std::string Edit(const std::string& from, const std::string& to) {
    std::string text = kGood;
    const size_t at = text.find(from);
    // The text must be unique so that an edit cannot land in the wrong place: `"position": [1,`
    // would fail, since both the obstacle and the patrol hazard have it. These are EXPECTs because
    // ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from << " occurs twice";
    return text.replace(at, from.size(), to);
}

}  // namespace

TEST(LevelFile, AGoodFileReadsWhole) {
    auto design = ParseLevel("levels/good.json", kGood);
    // Has to stop the test here, as every check below reads the parsed record.
    ASSERT_TRUE(design.ok()) << design.status().message();
    EXPECT_EQ(design->title, "Test");
    // The good text does not mention needsDrawing, so this pins the default: a level needs drawing
    // unless its file says otherwise.
    EXPECT_TRUE(design->needsDrawing);
    EXPECT_EQ(design->foodPieces, 5);
    ASSERT_EQ(design->holes.size(), 1u);
    EXPECT_FLOAT_EQ(design->holes[0].facing, 30);
    ASSERT_EQ(design->obstacles.size(), 1u);
    // The three numbers of a size map to x, y and z in order, so the 0.5 of [2, 0.6, 0.5] lands in
    // z.
    EXPECT_FLOAT_EQ(design->obstacles[0].size.z, 0.5f);
    ASSERT_EQ(design->spikes.size(), 1u);
    EXPECT_EQ(design->guide.size(), 2u);
    EXPECT_FLOAT_EQ(design->winWithin, 30);
    // The solution stays as JSON in the record, so its events are looked up by name.
    EXPECT_EQ(design->solution["events"].size(), 2u);
    EXPECT_EQ(design->id, "test");
    EXPECT_EQ(design->format, 1);
    // The key is optional in a design, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(design->key.has_value());
    EXPECT_FLOAT_EQ(design->key->position.x, 2);
    ASSERT_EQ(design->hazards.size(), 2u);
    // The "kind" text picks which alternative the variant holds. The assertion comes before
    // std::get, which throws when the alternative is another one.
    ASSERT_TRUE(std::holds_alternative<content::PatrolDesign>(design->hazards[0]));
    // A position is a pair held as x and y, so the patrol's [1, -2] gives y = -2.
    EXPECT_FLOAT_EQ(std::get<content::PatrolDesign>(design->hazards[0]).position.y, -2);
    EXPECT_TRUE(std::holds_alternative<content::SpiderDesign>(design->hazards[1]));

    auto opening =
        ParseLevel("levels/good.json",
                   Edit(R"("title": "Test",)", R"("title": "Test", "needsDrawing": false,)"));
    ASSERT_TRUE(opening.ok()) << opening.status().message();
    EXPECT_FALSE(opening->needsDrawing);

    // Bounds are compared as the floats the record holds: the documented bounds pass.
    for (const char* rate : {"0.05", "30"}) {
        // 0.05 has no exact binary form, and its float and double values differ slightly, so a
        // bound compared in mixed types could refuse the very value it allows. The table of broken
        // files holds the other side, 0.0499, which must fail.
        auto edge = ParseLevel("levels/good.json",
                               Edit(R"("spawnRate": 1.0)", std::string(R"("spawnRate": )") + rate));
        ASSERT_TRUE(edge.ok()) << rate << ": " << edge.status().message();
        EXPECT_FLOAT_EQ(edge->holes[0].spawnRate, std::stof(rate));
    }
}

TEST(LevelFile, BrokenFilesAreRefusedWithThePathAndTheField) {
    struct Case {
        const char* what;
        // Owns its text, because Edit returns a temporary string that a plain pointer would
        // outlive.
        std::string text;
        const char* field;  // must appear in the message; empty: only the path
    };
    // Fields are named by their full path, with list indices from zero, and unknown names are
    // refused rather than ignored. Some refusals depend on two values together: the floor of 10
    // reaches 5 from its middle, so an exit at -3.6 with a half size of 0.7 ends at -4.3 and fits,
    // while one at -4.8 ends at -5.5. Its centre is still on the floor, which is why the message
    // names 'exit.halfSize' and not the position.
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
        {"par out of range", Edit(R"("winWithin": 30)", R"("winWithin": 30, "par": 0.5)"), "'par'"},
        {"mistyped par", Edit(R"("winWithin": 30)", R"("winWithin": 30, "par": "10")"), "'par'"},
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
        {"solution key state as a number",
         Edit(R"({"t": 0.6, "pointer": "up"})", R"({"t": 0.6, "key": "W", "state": 1})"),
         "'solution': event 1: \"state\" must be \"down\" or \"up\""},
        {"solution point no float holds", Edit(R"("world": [0, 0])", R"("world": [3.3e38, 0])"),
         "'solution': event 0: \"world\""},
        {"spawn rate under the bound", Edit(R"("spawnRate": 1.0)", R"("spawnRate": 0.0499)"),
         "'holes[0].spawnRate'"},
        {"spawn rate no float holds", Edit(R"("spawnRate": 1.0)", R"("spawnRate": 1e300)"),
         "'holes[0].spawnRate'"},
        {"missing format", Edit(R"("format": 1,)", ""), "'format'"},
        {"newer format", Edit(R"("format": 1,)", R"("format": 2,)"), "newer than this game reads"},
        {"missing id", Edit(R"("id": "test",)", ""), "'id'"},
        {"id that is no file name", Edit(R"("id": "test")", R"("id": "Test level")"), "'id'"},
        {"key without a position", Edit(R"({"position": [2, -1]})", "{}"), "'key.position'"},
        {"misspelt key field", Edit(R"({"position": [2, -1]})", R"({"positon": [2, -1]})"),
         "'key.positon'"},
        {"key off the floor", Edit(R"("position": [2, -1])", R"("position": [20, -1])"),
         "'key.position'"},
        {"hazards not a list",
         Edit(
             R"([{"kind": "patrol", "position": [1, -2], "end": [3, -2]}, {"kind": "spider", "position": [-2, 2]}])",
             R"({"kind": "patrol"})"),
         "'hazards'"},
        {"hazard of an unknown kind", Edit(R"("kind": "patrol")", R"("kind": "dragon")"),
         "'hazards[0].kind'"},
        {"hazard without a kind", Edit(R"("kind": "patrol", )", ""), "'hazards[0].kind'"},
        {"hazard field its kind lacks",
         Edit(R"("kind": "spider", )", R"("kind": "spider", "speed": 3, )"), "'hazards[1].speed'"},
        {"hazard off the floor", Edit(R"("position": [-2, 2])", R"("position": [-2, 12])"),
         "'hazards[1].position'"},
    };
    for (const Case& c : cases) {
        auto design = ParseLevel("assets/levels/broken.json", c.text);
        // Stops at the first text that parses after all, since the lines below need an error
        // message to read.
        ASSERT_FALSE(design.ok()) << c.what;
        const std::string& message = design.status().message();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test: the path must open the message.
        EXPECT_EQ(message.rfind("assets/levels/broken.json: ", 0), 0u) << c.what << ": " << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << c.what << ": " << message;
    }
}

// Without a "guide" the level's guide is its solution's first stroke, thinned to a point
// every half unit, the stroke's last point kept.
TEST(LevelFile, TheGuideIsTheSolutionsFirstStrokeUnlessTheFileGivesOne) {
    using V = engine::Vector2;
    struct Case {
        const char* solution;
        std::vector<V> guide;
    };
    // In the first case (0.2, 0) is dropped for lying within half a unit of the start, (0.6, 0) is
    // kept, and (0.9, 0) is only 0.3 further but stays as the stroke's end; the second stroke at
    // (3, 3) is ignored. The second case shows that a tap before the stroke is skipped, and that
    // two points 2 units apart get nothing inserted between them.
    const Case cases[] = {
        {R"({"events": [{"t": 0.5, "pointer": "down", "world": [0, 0]},
                       {"t": 0.52, "pointer": "move", "world": [0.2, 0]},
                       {"t": 0.54, "pointer": "move", "world": [0.6, 0]},
                       {"t": 0.56, "pointer": "move", "world": [0.9, 0]},
                       {"t": 0.58, "pointer": "up", "world": [0.9, 0]},
                       {"t": 0.7, "pointer": "down", "world": [3, 3]},
                       {"t": 0.8, "pointer": "up", "world": [4, 3]}]})",
         {V(0, 0), V(0.6f, 0), V(0.9f, 0)}},
        {R"({"events": [{"t": 0.5, "tap": "LevelCanvas/Skip"},
                       {"t": 0.6, "pointer": "down", "world": [1, 1]},
                       {"t": 0.7, "pointer": "up", "world": [1, 3]}]})",
         {V(1, 1), V(1, 3)}},
        {R"({"events": [{"t": 0.5, "pointer": "down", "screen": [10, 10]},
                       {"t": 0.6, "pointer": "up", "screen": [90, 10]}]})",
         {}},  // screen points: no guide
        {R"({"events": []})", {}},
    };
    std::string noGuide = Edit(R"("guide": [[0, 0], [1, 1]],)", "");
    // The solution is the last field of the good text, so cutting from here leaves an open object.
    // Each case then appends its own solution and the closing brace.
    const size_t at = noGuide.find(R"("solution": )");
    noGuide = noGuide.substr(0, at);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solution);
        auto design =
            ParseLevel("assets/levels/test.json", noGuide + R"("solution": )" + c.solution + "}");
        ASSERT_TRUE(design.ok()) << design.status().message();
        EXPECT_EQ(design->guide, c.guide);
    }
    // The good text has both a guide and a solution. Its solution gives only the one point (0, 0),
    // so getting two points back shows that the file's own guide wins.
    auto given = ParseLevel("assets/levels/test.json", kGood);
    ASSERT_TRUE(given.ok());
    EXPECT_EQ(given->guide, (std::vector<V>{V(0, 0), V(1, 1)}));
}

TEST(LevelFile, EveryShippedFileParsesInPlayOrder) {
    // Has to exist before the load, so that any warning the loader gives is counted below.
    engine::LogCapture log(engine::LogCapture::Stderr::Silence);
    auto levels = content::LoadAllLevels(engine::AssetStore{});
    ASSERT_TRUE(levels.ok()) << levels.status().message();
    // A lower bound, so adding levels does not break the test while losing some does.
    ASSERT_GE(levels->size(), 28u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "the shipped folder has no odd entries";
    std::set<std::string> titles;
    int opening = 0;
    for (size_t i = 0; i < levels->size(); ++i) {
        const LevelDesign& design = (*levels)[i];
        SCOPED_TRACE(design.path);
        // Numbers count from 1 in play order, so the level at index 0 is number 1.
        EXPECT_EQ(design.number, static_cast<int>(i) + 1);
        EXPECT_EQ(design.path, "assets/levels/" + design.id + ".json");
        // insert reports false in `second` when the title is already in the set, so a repeated
        // title fails at the later of the two levels.
        EXPECT_TRUE(titles.insert(design.title).second) << "titles tell levels apart";
        EXPECT_TRUE(design.solution.is_object()) << "every level carries a reference solution";
        // Only the presence of a par is checked, not the rule in the message; by that rule a
        // solution of 9 seconds gives 11.25, and so a par of 11.5.
        EXPECT_GT(design.par, 0) << "every level has a par: its solution's time times 1.25, to "
                                    "the half second above (scripts/level-tool report)";
        if (design.needsDrawing) {
            EXPECT_GE(design.guide.size(), 2u) << "the Hint button shows the level's guide";
        } else {
            opening++;
            // Index 0 and 1, so only levels 1 and 2 may do without drawing.
            EXPECT_LT(i, 2u) << "only the opening levels may be won without drawing";
        }
    }
    EXPECT_EQ((*levels)[0].id, "first_steps") << "the order file, not the file names, orders";
    // The size is cast to int before the subtraction to keep the arithmetic signed.
    EXPECT_GE(static_cast<int>(levels->size()) - opening, 20)
        << "at least 20 levels that need drawing";
}

namespace {

// A levels folder of small levels in a temporary assets folder.
class LevelFolderTest : public ::testing::Test {
  protected:
    // The 12 is the length of `"id": "test"`, quotes and space included, so exactly that text is
    // replaced. The title stays "Test" in every level made here, which the loader accepts.
    std::string Level(const std::string& id) {
        std::string text = kGood;
        return text.replace(text.find(R"("id": "test")"), 12, R"("id": ")" + id + R"(")");
    }
    // Takes the file name apart from the text, so a test can give a file a name that does not
    // match the id inside it.
    void Write(const std::string& name, const std::string& text) {
        assets.Write("levels/" + name, text);
    }
    // The ids go into the JSON list as they are, so the caller writes the quotes and commas. That
    // lets a case put in something that is not an id, such as a bare 1.
    void Order(const std::string& ids) {
        Write("order.json", R"({"format": 1, "levels": [)" + ids + "]}");
    }
    // Makes a new store for each load, pointed at the temporary folder instead of the shipped
    // assets.
    engine::Result<std::vector<LevelDesign>> Load() {
        return content::LoadAllLevels(engine::AssetStore(assets.Path()));
    }
    // GoogleTest builds a new fixture object for each test, so each one starts with its own folder
    // and its own log capture.
    engine::testing::TempFolder assets{"levels"};
    engine::LogCapture log{engine::LogCapture::Stderr::Silence};
};

TEST_F(LevelFolderTest, TheOrderFileOrdersTheLevelsWhateverTheirNames) {
    Write("zebra.json", Level("zebra"));
    Write("apple.json", Level("apple"));
    Write("mango.json", Level("mango"));
    // Sorted by name the levels would come as apple, mango, zebra, so zebra in first place can
    // only come from the order file.
    Order(R"("zebra", "apple", "mango")");
    auto levels = Load();
    ASSERT_TRUE(levels.ok()) << levels.status().message();
    ASSERT_EQ(levels->size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*levels)[i].number, i + 1);
    EXPECT_EQ((*levels)[0].id, "zebra");
    EXPECT_EQ((*levels)[1].id, "apple");
    // Paths are given as asset paths beginning with "assets/", even though the files lie in a
    // temporary folder.
    EXPECT_EQ((*levels)[2].path, "assets/levels/mango.json");
}

TEST_F(LevelFolderTest, AFolderAndAOrderThatDisagreeAreRefusedNamingTheFile) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // name, text
        // A single space is not the same as none: it writes an order file with an empty list, as
        // the case with nothing to play needs.
        std::string order;                                       // "" for none
        std::string expected;  // the message starts with the path and holds this
    };
    // An id has to equal its file's name, so of two files with the id "one" it is one_again.json
    // that gets refused. The broken file's case also lists an unknown id, yet the message must
    // name the broken file: a parse failure is reported ahead of a fault in the order.
    const std::vector<Case> cases = {
        {"a file the order leaves out",
         {{"one.json", Level("one")}, {"two.json", Level("two")}},
         R"("one")",
         "assets/levels/two.json: is not in the level order"},
        {"an id listed twice",
         {{"one.json", Level("one")}},
         R"("one", "one")",
         "assets/levels/order.json: field 'levels[1]': lists 'one' a second time"},
        {"an id no file has",
         {{"one.json", Level("one")}},
         R"("one", "ghost")",
         "assets/levels/order.json: lists 'ghost', but there is no level file ghost.json"},
        {"an id that is not the file's name",
         {{"one.json", Level("uno")}},
         R"("uno")",
         "assets/levels/one.json: field 'id': 'uno' must be the file's name"},
        {"two files, one id",
         {{"one.json", Level("one")}, {"one_again.json", Level("one")}},
         R"("one")",
         "assets/levels/one_again.json: field 'id'"},
        {"no order file", {{"one.json", Level("one")}}, "", "assets/levels/order.json: "},
        {"an order of something else",
         {{"one.json", Level("one")}},
         R"(1)",
         "assets/levels/order.json: field 'levels[0]': must be a level id"},
        {"a broken file, whatever the order says",
         {{"one.json", R"({"title": )"}},
         R"("ghost")",
         "assets/levels/one.json: "},
        {"nothing to play", {}, " ", "assets/levels: no level files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one temporary folder, so it is emptied each time; a one.json left from
        // the case before would otherwise be loaded too. The folder is made again even for the
        // case that has no level files.
        std::filesystem::remove_all(assets / "levels");
        std::filesystem::create_directories(assets / "levels");
        for (const auto& [name, text] : c.files) Write(name, text);
        if (!c.order.empty()) Order(c.order);
        auto levels = Load();
        ASSERT_FALSE(levels.ok());
        EXPECT_NE(levels.status().message().find(c.expected), std::string::npos)
            << levels.status().message();
    }
}

TEST_F(LevelFolderTest, EntriesThatAreNoFilesArePassedOverWithAWarningNamingThem) {
    Write("one.json", Level("one"));
    Order(R"("one")");
    // Both odd entries have names ending in .json, so the name alone would not tell them from
    // level files.
    std::filesystem::create_directories(assets / "levels" / "drafts.json");
    // The target comes first and the link second: lost.json is the link, and gone.json is never
    // created.
    std::filesystem::create_symlink(assets / "levels" / "gone.json",
                                    assets / "levels" / "lost.json");
    auto levels = Load();
    ASSERT_TRUE(levels.ok()) << levels.status().message();
    // The one real level still loads, and the odd entries are not refused as files that the order
    // leaves out.
    EXPECT_EQ(levels->size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "assets/levels/drafts.json: a folder, not read as a level"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "assets/levels/lost.json: a link to nothing, not read as a level"));
}

}  // namespace
