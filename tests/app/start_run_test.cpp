// StartRun: the one start of a run. What each step leaves for the next, and the steps
// that stop a run before the player's data folder is touched.
#include "app/start_run.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/run_report.h"
#include "engine/storage/memory_pref_store.h"
#include "engine/temp_folder.h"
#include "game/level/gameplay.h"

namespace fs = std::filesystem;

namespace {

class StartRunTest : public ::testing::Test {
  protected:
    engine::LogCapture log{engine::LogCapture::Stderr::Silence};
    engine::testing::TempFolder tmp{"start-run"};
};

TEST_F(StartRunTest, ABootedRunIsSeededSignalledAndPlaysOnItsStore) {
    app::RunOptions options;
    options.seed = 42;
    options.dataFolder = tmp / "data";
    app::StartedRun run = app::StartRun(options);
    ASSERT_TRUE(run) << run.message;
    engine::World& world = *run.world;
    EXPECT_EQ(&engine::World::Current(), &world);
    // The level scene loaded at boot was already signalled.
    EXPECT_EQ(engine::RunSignals::Of(world).Raised(), std::vector<std::string>{"scene:Gameplay"});
    ASSERT_NE(game::Gameplay::Instance, nullptr);
    EXPECT_TRUE(fs::exists(tmp / "data" / "prefs.sqlite"));
    EXPECT_EQ(engine::Application::Get(world).persistentDataPath, tmp / "data");
    // The content's report sections are the run's.
    EXPECT_TRUE(engine::RunReport::Of(world).Collect(world).contains("level"));
    // The run's source is seeded: another new player's run draws the same as this one on
    // seed 42 (at boot, where the day's missions are drawn, and after), not on seed 43.
    const uint64_t drawn = world.random().NextU64();
    for (const auto& [seed, same] : {std::pair{42, true}, std::pair{43, false}}) {
        app::RunOptions again;
        again.seed = seed;
        app::StartedRun other = app::StartRun(again);
        ASSERT_TRUE(other) << other.message;
        EXPECT_EQ(other.world->random().NextU64() == drawn, same) << "seed " << seed;
    }
}

TEST_F(StartRunTest, AGivenStoreIsPlayedOnAndNoFolderIsMade) {
    auto store = std::make_unique<engine::MemoryPrefStore>();
    engine::MemoryPrefStore* given = store.get();
    app::RunOptions options;
    options.boot = false;
    app::StartedRun run = app::StartRun(options, std::move(store));
    ASSERT_TRUE(run) << run.message;
    EXPECT_EQ(&engine::Application::Get(*run.world).prefs(), given);
    EXPECT_TRUE(engine::Application::Get(*run.world).persistentDataPath.empty());
}

TEST_F(StartRunTest, FailuresSayWhichStepStoppedAndLeaveNoRunBehind) {
    std::ofstream(tmp / "a-file") << "not a folder";
    struct Case {
        const char* name;
        fs::path dataFolder;
        bool refuse;
        app::StartFailure failure;
        const char* mentions;
    } cases[] = {
        {"a refused option", tmp / "untouched", true, app::StartFailure::Options, "refused"},
        {"a data folder that is a file", tmp / "a-file", false, app::StartFailure::Store,
         "data folder"},
    };
    for (const Case& c : cases) {
        app::RunOptions options;
        options.dataFolder = c.dataFolder;
        if (c.refuse)
            options.check = [](engine::World&) {
                return engine::Status::Error(engine::StatusCode::Invalid, "refused");
            };
        app::StartedRun run = app::StartRun(options);
        EXPECT_FALSE(run) << c.name;
        EXPECT_EQ(run.failure, c.failure) << c.name;
        EXPECT_NE(run.message.find(c.mentions), std::string::npos) << run.message;
        EXPECT_EQ(engine::World::TryCurrent(), nullptr) << c.name;
    }
    EXPECT_FALSE(fs::exists(tmp / "untouched"));  // checked before the folder is made
}

}  // namespace
