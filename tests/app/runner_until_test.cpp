// --until with the level's own events, and the report's scene-flow and interface parts,
// through the game binary.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Each test has its own temporary folder, but all calls of `Run` within a test share one data
// folder and one report path. A second call would therefore play on from the first and replace its
// report.
class RunnerUntilTest : public ::testing::Test {
  protected:
    // Runs the game headless in the test's folder; returns the report.
    nlohmann::json Run(const std::string& args) {
        const fs::path report = tmp.Path() / "r.json";
        const std::string cmd = std::string(ANTLINE_BINARY) + " --headless --data-dir '" +
                                (tmp.Path() / "data").string() + "' --report '" + report.string() +
                                "' " + args + " >/dev/null 2>&1";
        // Both output streams are dropped, so a failed run is known only by its exit status and by
        // the command line printed with the failure.
        const int status = std::system(cmd.c_str());
        // `ASSERT_TRUE` returns without a value and so cannot be used in a function that returns
        // JSON. After a failure here the parse below still runs, and throws if no report was
        // written.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(report);
        return nlohmann::json::parse(in);
    }
    engine::testing::TempFolder tmp{"until"};
};

TEST_F(RunnerUntilTest, StopsWhenPlayStartsAtTheFirstTouch) {
    std::ofstream(tmp.Path() / "touch.json")
        << R"({"events": [{"t": 1.0, "pointer": "down", "world": [2, 0]}, {"t": 1.1, "pointer": "up"}]})";
    const nlohmann::json r =
        Run("--until level-start --script '" + (tmp.Path() / "touch.json").string() + "'");
    EXPECT_EQ(r["level"]["state"], "Play");
    // The touch comes at 1.0 s. The margin of 0.05 s is three frames at 60 to the second.
    EXPECT_NEAR(r["time"].get<double>(), 1.0, 0.05);
    EXPECT_EQ(r["interface"]["caption"]["text"], "LEVEL 1");
    // The caption keeps its text when it is hidden, so the text alone does not tell whether it
    // shows.
    EXPECT_EQ(r["interface"]["caption"]["visible"], false);
    EXPECT_EQ(r["interface"]["coins"], "0");
    EXPECT_EQ(r["interface"]["fever"]["value"], 0.0);
}

TEST_F(RunnerUntilTest, StopsWhenAScenesLoadsAndTellsTheSceneRequests) {
    const nlohmann::json r = Run("--until scene:Main");
    EXPECT_LE(r["frames"].get<int>(), 2);
    EXPECT_EQ(r["scenes"], nlohmann::json::array({"Gameplay", "Main"}));
    EXPECT_EQ(r["sceneFlow"]["requests"], nlohmann::json::array({"Open Main"}));
    // One list of loaded scenes for each request, in the order of the requests: one request here,
    // so one inner list.
    EXPECT_EQ(r["sceneFlow"]["scenesAfterRequests"],
              nlohmann::json::parse(R"([["Gameplay", "Main"]])"));
    EXPECT_EQ(r["sceneFlow"]["overlay"], "inactive");
}

TEST_F(RunnerUntilTest, TheNextLevelAfterAWinIsReachedThroughTheWinPanel) {
    // The first level wins by itself within seconds; NEXT reloads the level scene under
    // the overlay.
    std::ofstream(tmp.Path() / "next.json") << R"({"events": [{"t": 20, "tap": "WinPanel/Next"}]})";
    // The run ends 0.1 s after the tap, about six frames: time enough for the reload, while the
    // overlay still shows.
    const nlohmann::json r =
        Run("--seconds 20.1 --script '" + (tmp.Path() / "next.json").string() + "'");
    EXPECT_EQ(r["level"]["number"], 2);
    EXPECT_EQ(r["sceneFlow"]["requests"],
              nlohmann::json::parse(R"(["Open Main", "Reload Gameplay"])"));
    // The last entry belongs to the reload, after which "Main" is no longer loaded.
    EXPECT_EQ(r["sceneFlow"]["scenesAfterRequests"].back(), nlohmann::json::array({"Gameplay"}));
    EXPECT_EQ(r["sceneFlow"]["overlay"], "showing");
    EXPECT_EQ(r["interface"]["caption"]["text"], "LEVEL 2");
    EXPECT_EQ(r["profile"]["coins"], 50);
    EXPECT_EQ(r["interface"]["coins"], "50");
}

}  // namespace
