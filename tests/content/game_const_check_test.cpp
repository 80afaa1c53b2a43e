// The GameConst asset repeats two of the game's layers; a broken one stops the game
// before it starts (exit 3 naming the file), as a broken level does.
#include <gtest/gtest.h>

#include "content/layers.h"
#include "engine/storage/asset_store.h"
#include "engine/temp_folder.h"
#include "support/antline_run.h"

namespace {

// Calls CheckGameConst directly, with no game started. Each row gets its own temporary assets
// folder, so one row's file can't leak into the next.
TEST(GameConstCheck, ABrokenAssetIsRefusedNamingItAndWhatIsWrong) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file
        // Text the message must contain; nullptr marks the row that must pass.
        const char* expected;
    };
    // The last row, "{}", is valid JSON: its absent characterLayer is reported as 0, a wrong
    // layer, not as a missing field.
    const Case cases[] = {
        {"the shipped values", R"({"characterLayer": 11, "UILayer": 5})", nullptr},
        {"no file", nullptr, "assets/GameConst.json: "},
        {"not JSON", R"({"characterLayer": 11,)", "assets/GameConst.json: "},
        {"a member of the wrong type", R"({"characterLayer": "11", "UILayer": 5})",
         "characterLayer"},
        {"a layer the game does not use", R"({"characterLayer": 11, "UILayer": 7})",
         "assets/GameConst.json: UILayer is 7, but the game's layer is 5"},
        {"members missing", "{}", "assets/GameConst.json: characterLayer is 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing::TempFolder assets{"gameconst"};
        // Only nullptr leaves the file out.
        if (c.text) assets.Write("GameConst.json", c.text);
        const engine::Status s = content::CheckGameConst(engine::AssetStore(assets.Path()));
        if (!c.expected) {
            EXPECT_TRUE(s.ok()) << s.message();
            continue;
        }
        ASSERT_FALSE(s.ok());
        // A search from the end that may start no later than 0 matches only at 0, so the message
        // has to begin with the path.
        EXPECT_EQ(s.message().rfind("assets/GameConst.json: ", 0), 0u) << s.message();
        EXPECT_NE(s.message().find(c.expected), std::string::npos) << s.message();
    }
}

TEST(GameConstCheck, TheGameStopsOnABrokenAssetWithExitThree) {
    engine::testing::TempFolder tmp{"gameconst-run"};
    std::filesystem::create_directories(tmp / "assets");
    // The real levels go in, so that GameConst.json is the only broken content the run can stop
    // on.
    std::filesystem::copy(std::filesystem::path(ANTLINE_SOURCE_DIR) / "assets" / "levels",
                          tmp / "assets" / "levels", std::filesystem::copy_options::recursive);
    // The text ends right after the UILayer colon, so it can't be parsed.
    tmp.Write("assets/GameConst.json", R"({"characterLayer": 11, "UILayer": )");
    const antline_test::AntlineRun run = antline_test::RunAntline(
        {"--headless", "--frames", "5", "--data-dir", (tmp / "data").string()}, tmp.Path(),
        {.env = {{"ANTLINE_ASSETS", (tmp / "assets").string()}}, .timeoutSeconds = 60});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    // Searched for anywhere, since the error output may hold other lines too.
    EXPECT_NE(run.err.find("antline: content is broken: assets/GameConst.json: "),
              std::string::npos)
        << run.err;
}

}  // namespace
