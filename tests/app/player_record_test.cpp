// The player's record as the game binary keeps it: damaged texts, a store that refuses
// writes, and what the run says about it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "content/level_file.h"
#include "engine/storage/asset_store.h"
#include "engine/storage/sqlite_pref_store.h"
#include "engine/temp_folder.h"
#include "support/antline_run.h"

namespace fs = std::filesystem;
using antline_test::AntlineRun;
using antline_test::RunAntline;

namespace {

class PlayerRecordTest : public ::testing::Test {
  protected:
    PlayerRecordTest() { fs::create_directories(data()); }

    fs::path data() const { return tmp / "data"; }
    fs::path storeFile() const { return data() / engine::SqlitePrefStore::FILE_NAME; }

    void Store(const std::string& key, const std::string& text) {
        auto store = engine::SqlitePrefStore::Open(storeFile());
        ASSERT_TRUE(store.ok()) << store.status().message();
        ASSERT_TRUE((*store)->SetString(key, text).ok());
    }
    std::string Stored(const std::string& key) {
        auto store = engine::SqlitePrefStore::Open(storeFile());
        EXPECT_TRUE(store.ok()) << store.status().message();
        return store.ok() ? (*store)->GetString(key, "<absent>") : "";
    }
    std::vector<std::string> StoredKeys() {
        auto store = engine::SqlitePrefStore::Open(storeFile());
        return store.ok() ? (*store)->Keys() : std::vector<std::string>{};
    }

    AntlineRun Run(int frames) {
        return RunAntline({"--headless", "--frames", std::to_string(frames), "--data-dir",
                           data().string(), "--report", report().string()},
                          tmp.Path());
    }
    fs::path report() const { return tmp / "report.json"; }
    nlohmann::json Report() { return nlohmann::json::parse(engine::testing::ReadAll(report())); }

    engine::testing::TempFolder tmp{"record"};
};

TEST_F(PlayerRecordTest, OneBadFieldCostsOnlyThatFieldAndTheOriginalIsKept) {
    const std::string damaged = R"({"coins":"1234","level":9,"gem":7,"firstOpen":false})";
    Store("user.dat", damaged);
    const AntlineRun run = Run(5);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json profile = Report()["profile"];
    EXPECT_EQ(profile["level"], 9);
    EXPECT_EQ(profile["gem"], 7);
    EXPECT_EQ(profile["coins"], 0);
    EXPECT_NE(Report()["log"].dump().find("reset member 'coins'"), std::string::npos);

    std::vector<std::string> aside;
    for (const std::string& k : StoredKeys())
        if (k.rfind("user.dat.bad-", 0) == 0) aside.push_back(k);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Stored(aside[0]), damaged);
    EXPECT_NE(Stored("user.dat").find(R"("gem":7,"level":9)"), std::string::npos)
        << Stored("user.dat");
}

TEST_F(PlayerRecordTest, AStoreLockedByAnotherProgramNeitherFreezesTheRunNorPassesForSaved) {
    const std::string before = R"({"vip":false,"firstOpen":true,"coins":100,"level":4})";
    Store("user.dat", before);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Each frame waiting out the lock would take this run many minutes.
    AntlineRun run = Run(403);
    ASSERT_FALSE(run.timedOut());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("antline: the player's progress is not saved"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("locked"), std::string::npos) << run.err;
    EXPECT_EQ(Report()["saved"], false);
    EXPECT_EQ(Report()["profile"]["firstOpen"], false);  // what the run has, not what is stored

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(Stored("user.dat"), before);

    run = Run(5);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Report()["saved"], true);
    EXPECT_NE(Stored("user.dat").find(R"("firstOpen":false,)"), std::string::npos);
}

TEST_F(PlayerRecordTest, ASecondGameOnAFolderInUseStopsBeforeTouchingTheStore) {
    // Held the way a running game holds it; the kernel would drop it if we died.
    const fs::path lockFile = data() / "antline.lock";
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    AntlineRun run = Run(5);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "antline: another Antline is running on " + data().string() + "\n");
    EXPECT_FALSE(fs::exists(storeFile()));

    // A lock file nobody holds (a game that crashed) is no obstacle.
    ::close(fd);
    run = Run(5);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(storeFile()));
}

TEST_F(PlayerRecordTest, AStopSignalEndsEvenAHeadlessRunInOrder) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove_all(data());
        fs::create_directories(data());
        antline_test::RunOptions options;
        // The store is opened once the run has started; a day of game time would not end
        // before the test's time is up.
        options.whileRunning = [this, signal](pid_t pid) {
            if (!fs::exists(storeFile())) return false;
            ::kill(pid, signal);
            return true;
        };
        const AntlineRun run = RunAntline({"--headless", "--seconds", "86400", "--data-dir",
                                           data().string(), "--report", report().string()},
                                          tmp.Path(), options);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Report()["saved"], true);
        EXPECT_NE(Report()["log"].dump().find("Stopping on signal " + std::to_string(signal)),
                  std::string::npos);
        // The quit's save: a first start is over once the run has ended.
        EXPECT_NE(Stored("user.dat").find(R"("firstOpen":false,)"), std::string::npos)
            << Stored("user.dat");
    }
}

// The reference solution of the level the game plays for `levelNumber`.
nlohmann::json SolutionFor(int32_t levelNumber, double& winWithin) {
    auto levels = content::LoadAllLevels(engine::AssetStore());
    EXPECT_TRUE(levels.ok()) << levels.status().message();
    if (!levels) return {};
    const auto index =
        static_cast<std::size_t>((int64_t{levelNumber} - 1) % static_cast<int64_t>(levels->size()));
    winWithin = (*levels)[index].winWithin;
    return (*levels)[index].solution;
}

// Under the sanitizer build, any overflow on the way aborts the run.
TEST_F(PlayerRecordTest, CountersAtTheEdgeOfTheirTypeStayThereThroughAWin) {
    Store("user.dat", R"({"firstOpen":false,"coins":2147483647,"level":2147483647})");
    double winWithin = 0;
    const nlohmann::json solution = SolutionFor(INT32_MAX, winWithin);
    const fs::path script = tmp.Write("win.json", solution.dump());
    // Past the win by enough for the reward burst to credit the coins.
    const AntlineRun run =
        RunAntline({"--headless", "--seconds", std::to_string(winWithin + 6), "--data-dir",
                    data().string(), "--script", script.string(), "--report", report().string()},
                   tmp.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json r = Report();
    EXPECT_EQ(r["level"]["state"], "End") << r["level"].dump();
    EXPECT_EQ(r["profile"]["coins"], INT32_MAX);
    EXPECT_EQ(r["profile"]["level"], INT32_MAX);
    EXPECT_EQ(r["interface"]["coins"], "2147483647") << r["interface"].dump();
}

}  // namespace
