// The game binary as tools and CI use it: exit codes, reports, determinism, bad files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// What one run of the binary left to check. `exitCode` stays -1 when the shell running the command
// did not exit normally, so it matches no code that a test expects. `out` holds stderr only, since
// stdout is thrown away.
struct RunResult {
    int exitCode = -1;
    std::string out;
};

// The command goes through the shell with `args` pasted in as they are, so callers put single
// quotes around the paths. `workDir` must exist already, because the shell opens stderr.txt there
// before the binary starts. The redirect empties that file each time, so `out` holds the text of
// this run alone.
RunResult Antline(const std::string& args, const fs::path& workDir) {
    const fs::path errFile = workDir / "stderr.txt";
    const std::string cmd =
        std::string(ANTLINE_BINARY) + " " + args + " >/dev/null 2>'" + errFile.string() + "'";
    const int status = std::system(cmd.c_str());
    RunResult r;
    // `std::system` gives a wait status and not the exit code: on Linux an exit with 2 arrives as
    // 512. `WEXITSTATUS` means something only when `WIFEXITED` holds, hence the test first.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.out = ss.str();
    return r;
}

// Parsing throws when the report is absent or cut short, and GoogleTest turns the exception into a
// failure, so callers need no check of their own.
nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

class RunnerTest : public ::testing::Test {
  protected:
    engine::testing::TempFolder tmp{"runner"};
    // Only names the folder and does not create it. Tests rely on that to tell whether the game
    // made it, or create it themselves to plant files.
    fs::path data() { return tmp.Path() / "data"; }
};

TEST_F(RunnerTest, BadInputExitsWithTwoAndOneLineAndWritesNothing) {
    // The first script breaks off inside an object, so it fails as JSON. The second is sound JSON
    // and fails only on the value given to "pointer".
    std::ofstream(tmp.Path() / "broken.json") << "{\"events\": [ {\"t\": ";
    std::ofstream(tmp.Path() / "wrong.json") << R"({"events": [{"t": 1, "pointer": "sideways"}]})";
    const std::string dd = " --data-dir '" + data().string() + "'";
    // One cause of failure per command line: a number, a script that is absent, malformed or wrong
    // in content, a scene name, an option. They can share one data folder because none of them may
    // create it.
    for (const std::string& args :
         {"--headless --frames x" + dd,
          "--headless --script '" + (tmp.Path() / "missing.json").string() + "'" + dd,
          "--headless --script '" + (tmp.Path() / "broken.json").string() + "'" + dd,
          "--headless --script '" + (tmp.Path() / "wrong.json").string() + "'" + dd,
          "--headless --until scene:Nowhere" + dd, "--what" + dd}) {
        RunResult r = Antline(args, tmp.Path());
        EXPECT_EQ(r.exitCode, 2) << args;
        // Counting newlines checks two things at once: the message is there and ended, and no
        // second line follows it.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_FALSE(fs::exists(data())) << args;
    }
}

TEST_F(RunnerTest, HeadlessRunsAreRepeatableAndReportTheLevel) {
    // One press, two moves and a release draw a single stroke from x = -2 to x = 0, which is the
    // one wall counted in the report below.
    std::ofstream(tmp.Path() / "stroke.json")
        << R"({"events": [{"t": 0.5, "pointer": "down", "world": [-2, 0]},
                          {"t": 0.6, "pointer": "move", "world": [-1, 0]},
                          {"t": 0.7, "pointer": "move", "world": [0, 0]},
                          {"t": 0.8, "pointer": "up"}]})";
    nlohmann::json reports[2];
    for (int i = 0; i < 2; ++i) {
        // Each run gets a data folder of its own. With a shared one the second run would start
        // from what the first had saved, and the reports could differ for that reason alone.
        const fs::path dir = tmp.Path() / ("d" + std::to_string(i));
        const fs::path report = tmp.Path() / ("r" + std::to_string(i) + ".json");
        RunResult r = Antline("--headless --seconds 4 --seed 5 --data-dir '" + dir.string() +
                                  "' --script '" + (tmp.Path() / "stroke.json").string() +
                                  "' --report '" + report.string() + "'",
                              tmp.Path());
        ASSERT_EQ(r.exitCode, 0) << r.out;
        reports[i] = ReadJson(report);
    }
    // The whole reports are compared, so nothing that changes between equal runs, such as a folder
    // path or a clock time, may go into them.
    EXPECT_EQ(reports[0], reports[1]);
    const auto& r = reports[0];
    // Four seconds make 240 frames, so a headless run steps 60 frames to the second.
    EXPECT_EQ(r["frames"], 240);
    EXPECT_EQ(r["scenes"], nlohmann::json::array({"Gameplay", "Main"}));
    EXPECT_EQ(r["profile"]["level"], 1);
    EXPECT_EQ(r["profile"]["firstOpen"], false);  // an orderly quit
    EXPECT_GE(r["level"]["ants"]["released"].get<int>(), 4);
    EXPECT_EQ(r["level"]["walls"], 1);
    EXPECT_GE(r["level"]["navUpdates"].get<int>(), 2);
}

TEST_F(RunnerTest, ADamagedPreferenceFileIsKeptAsideAndTheGameStarts) {
    fs::create_directories(data());
    // Plain text under the store's file name, so it cannot be opened as an SQLite database.
    std::ofstream(data() / "prefs.sqlite") << "this is not a database, but it was the player's";
    const fs::path report = tmp.Path() / "r.json";
    RunResult r = Antline("--headless --frames 10 --data-dir '" + data().string() + "' --report '" +
                              report.string() + "'",
                          tmp.Path());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    int aside = 0;
    // `rfind` with position 0 can match only at the start of the name, which makes it a prefix
    // test. The rest of the name is left open.
    for (const auto& e : fs::directory_iterator(data()))
        if (e.path().filename().string().rfind("prefs.sqlite.bad-", 0) == 0) aside++;
    EXPECT_EQ(aside, 1);
    bool warned = false;
    const nlohmann::json log = ReadJson(report)["log"];
    for (const auto& line : log)
        if (line["level"] == "warning" &&
            line["text"].get<std::string>().find("prefs.sqlite") != std::string::npos)
            warned = true;
    EXPECT_TRUE(warned);
}

TEST_F(RunnerTest, ProgressSurvivesFromRunToRun) {
    const std::string dd = " --data-dir '" + data().string() + "'";
    const fs::path report = tmp.Path() / "r.json";
    // The first level wins by itself: the saved number rises and the next run plays on.
    RunResult first =
        Antline("--headless --until win" + dd + " --report '" + report.string() + "'", tmp.Path());
    ASSERT_EQ(first.exitCode, 0) << first.out;
    // Read before the second run, which writes its report to the same path.
    ASSERT_EQ(ReadJson(report)["level"]["state"], "End");
    RunResult second =
        Antline("--headless --frames 5" + dd + " --report '" + report.string() + "'", tmp.Path());
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(ReadJson(report)["level"]["number"], 2);
}

// --date is the day the game sees: the daily missions stay for the same day of the
// month (of any month) and are drawn anew on another.
TEST_F(RunnerTest, DateSetsTheDayTheMissionsAreDrawnFor) {
    const std::string dd = " --data-dir '" + data().string() + "'";
    const fs::path report = tmp.Path() / "r.json";
    // The calls share one data folder, so each run finds the missions stored by the one before it,
    // and their order matters. The seed changes every time: if the missions were drawn again on a
    // day that should keep them, the new seed could show it.
    auto missionsOn = [&](const std::string& date, int seed) {
        RunResult r = Antline("--headless --frames 3 --seed " + std::to_string(seed) + dd +
                                  " --date " + date + " --report '" + report.string() + "'",
                              tmp.Path());
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return ReadJson(report)["missions"];
    };
    const nlohmann::json first = missionsOn("2024-03-14", 1);
    EXPECT_EQ(first["lastDay"], 14);
    ASSERT_EQ(first["today"].size(), 3u);
    // Another seed on the same day, then the same day of the next month: kept.
    EXPECT_EQ(missionsOn("2024-03-14", 2)["today"], first["today"]);
    // March 14 and April 14 both give 14, the only part of the date that `lastDay` keeps.
    EXPECT_EQ(missionsOn("2024-04-14", 3)["today"], first["today"]);
    const nlohmann::json next = missionsOn("2024-03-15", 4);
    EXPECT_EQ(next["lastDay"], 15);
    EXPECT_NE(next["today"], first["today"]);
}

// Analytics keep a file of their own: one that cannot be written loses events, never
// the player's progress.
TEST_F(RunnerTest, AnAnalyticsStoreThatCannotBeWrittenLeavesTheRecordAlone) {
    fs::create_directories(data() / "analytics.sqlite");  // a folder where the file goes
    const std::string dd = " --data-dir '" + data().string() + "'";
    const fs::path report = tmp.Path() / "r.json";
    RunResult first =
        Antline("--headless --until win" + dd + " --report '" + report.string() + "'", tmp.Path());
    ASSERT_EQ(first.exitCode, 0) << first.out;
    bool warned = false;
    const nlohmann::json log = ReadJson(report)["log"];
    // `|=` keeps an earlier match while the loop goes on through the later lines.
    for (const auto& line : log)
        warned |= line["level"] == "warning" &&
                  line["text"].get<std::string>().find("analytics.sqlite") != std::string::npos;
    EXPECT_TRUE(warned);
    RunResult second =
        Antline("--headless --frames 5" + dd + " --report '" + report.string() + "'", tmp.Path());
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(ReadJson(report)["level"]["number"], 2);
}

// A designer's shortcut: --level N starts a new player at level N, and only in a fresh
// data folder, so a player's record is never overwritten.
TEST_F(RunnerTest, LevelPlaysThatLevelFromAFreshFolderAndNeverTouchesAPlayersStore) {
    const std::string dd = " --data-dir '" + data().string() + "'";
    const fs::path report = tmp.Path() / "r.json";
    RunResult fresh = Antline(
        "--headless --frames 5 --level 3" + dd + " --report '" + report.string() + "'", tmp.Path());
    ASSERT_EQ(fresh.exitCode, 0) << fresh.out;
    const nlohmann::json r = ReadJson(report);
    EXPECT_EQ(r["level"]["number"], 3);
    EXPECT_EQ(r["level"]["id"], "a_gentle_turn");
    EXPECT_EQ(r["profile"]["level"], 3);

    // The store is read as raw bytes before the second run and again after it, so even a change
    // that leaves the level number alone would show.
    std::ifstream before(data() / "prefs.sqlite", std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(before)), {});
    // The folder now holds the store of the first run, so the same option that worked there must
    // be refused here, with exit code 2 and a message naming the reason.
    RunResult again = Antline("--headless --frames 5 --level 9" + dd, tmp.Path());
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_NE(again.out.find("--level plays from a fresh data folder"), std::string::npos)
        << again.out;
    std::ifstream after(data() / "prefs.sqlite", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), stored);
}

}  // namespace
