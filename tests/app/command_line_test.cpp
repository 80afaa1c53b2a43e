/*
 * Checks the command line in two stages. ParseCommandLine turns arguments into typed values or an
 * error naming the bad one, without needing a world. CheckUntil then judges an --until event
 * against the scenes a world has registered, so a scene name can pass the first stage and fail the
 * second. The last test runs that second check on the world of a started game.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/start_run.h"
#include "engine/core/world.h"
#include "game/core/scene_master.h"

namespace {

// Covers options with and without a value in one call. The date is a leap day, which exists in
// 2024; the refusal table below has the same day in 2023. The bare --headless calls at the end
// show that debug and date stay unset unless asked for.
TEST(CommandLine, ParsesEveryOption) {
    auto cl = app::ParseCommandLine(
        {"--headless", "--data-dir",   "/tmp/x", "--seed",  "42",     "--seconds",
         "2.5",        "--script",     "s.json", "--until", "win",    "--report",
         "r.json",     "--screenshot", "p.png",  "--width", "1080",   "--height",
         "1920",       "--level",      "12",     "--debug", "--date", "2024-02-29"});
    ASSERT_TRUE(cl.ok()) << cl.status().message();
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(*cl->dataDir, "/tmp/x");
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_DOUBLE_EQ(*cl->seconds, 2.5);
    EXPECT_EQ(*cl->until, "win");
    EXPECT_EQ(cl->width, 1080);
    EXPECT_EQ(cl->height, 1920);
    EXPECT_EQ(*cl->level, 12);
    EXPECT_TRUE(cl->debug);
    EXPECT_EQ(cl->date, (engine::CalendarDate{2024, 2, 29}));
    EXPECT_FALSE(app::ParseCommandLine({"--headless"})->debug);
    EXPECT_FALSE(app::ParseCommandLine({"--headless"})->date);
}

TEST(CommandLine, RefusesBadArgumentsNamingThem) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    // Each row pairs arguments with a fragment the error must contain, often the offending value
    // in quotes. 1e308 and 9223372036854775807 are readable as a double and a 64-bit integer, so
    // it takes a range limit to refuse them.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--frames", "-3"}, "'-3'"},
        {{"--seconds", "nan"}, "'nan'"},
        {{"--seed", "1.5"}, "'1.5'"},
        {{"--width", "4"}, "--width"},
        {{"--frames", "1", "--seconds", "1"}, "cannot be used together"},
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--until", "won"}, "'won'"},
        {{"--until", "scene:"}, "'scene:'"},
        // A headless run must end: a day of game time at most.
        {{"--seconds", "1e308"}, "--seconds takes a number from 0 to 86400"},
        {{"--seconds", "86400.5"}, "'86400.5'"},
        {{"--frames", "9223372036854775807"}, "--frames takes a whole number from 0 to 5184000"},
        {{"--frames", "5184001"}, "'5184001'"},
        // A forgotten value: the next option is not taken for it.
        {{"--report", "--data-dir", "d"}, "--report needs a value, not the option '--data-dir'"},
        {{"--screenshot", "--headless"}, "as ./--headless"},
        {{"--level", "0"}, "--level takes a level number from 1, not '0'"},
        {{"--level", "3000000000"}, "'3000000000'"},
        {{"--date"}, "--date needs a value"},
        {{"--date", "2023-02-29"}, "--date"},  // no such day
        {{"--date", "14/03/2024"}, "--date"},
    };
    for (const Case& c : cases) {
        auto cl = app::ParseCommandLine(c.args);
        ASSERT_FALSE(cl.ok()) << c.args[0];
        EXPECT_NE(cl.status().message().find(c.fragment), std::string::npos)
            << cl.status().message();
    }
}

// Both limits are inclusive: 86400 seconds and 5184000 frames (86400 × 60) pass here, while
// 86400.5 and 5184001 are refused above. A path that begins with dashes is accepted once written
// with ./ in front, and the stored path keeps that prefix.
TEST(CommandLine, TakesRunLengthsUpToADay) {
    auto seconds = app::ParseCommandLine({"--seconds", "86400"});
    ASSERT_TRUE(seconds.ok()) << seconds.status().message();
    EXPECT_EQ(*seconds->seconds, 86400.0);
    auto frames = app::ParseCommandLine({"--frames", "5184000"});
    ASSERT_TRUE(frames.ok()) << frames.status().message();
    EXPECT_EQ(*frames->frames, 5184000);
    auto dashed = app::ParseCommandLine({"--report", "./--data-dir"});
    ASSERT_TRUE(dashed.ok());
    EXPECT_EQ(*dashed->report, "./--data-dir");
}

TEST(CommandLine, UntilTakesTheRunsEvents) {
    for (const char* event : {"win", "level-start", "scene:Gameplay", "scene:Main", "scene:Shop"}) {
        auto cl = app::ParseCommandLine({"--until", event});
        ASSERT_TRUE(cl.ok()) << event << ": " << cl.status().message();
        EXPECT_EQ(*cl->until, event);
    }
}

// Which scenes --until may wait for is the content's to say: the check reads the world's
// registered scenes.
TEST(CommandLine, UntilSceneTakesTheRegisteredScenesOnly) {
    engine::World world;
    world.RegisterScene("Gameplay", [](engine::Scene&) {});
    world.RegisterScene("Shop", [](engine::Scene&) {});
    const std::pair<const char*, bool> cases[] = {
        {"scene:Gameplay", true}, {"scene:Shop", true},      {"win", true},
        {"level-start", true},    {"scene:gameplay", false}, {"scene:Settings", false},
    };
    // Names are matched by case, so scene:gameplay fails although Gameplay is registered. The
    // events win and level-start pass without being scenes. A refusal has to quote the value and
    // list the registered scenes.
    for (auto [until, ok] : cases) {
        const engine::Status s = app::CheckUntil(until, world);
        EXPECT_EQ(s.ok(), ok) << until;
        if (!ok) {
            EXPECT_NE(s.message().find(std::string("'") + until + "'"), std::string::npos);
            EXPECT_NE(s.message().find("Gameplay, Shop"), std::string::npos) << s.message();
        }
    }
}

TEST(CommandLine, UntilTakesEverySceneOfTheGame) {
    app::RunOptions options;
    options.boot = false;
    app::StartedRun run = app::StartRun(options);
    ASSERT_TRUE(run) << run.message;
    // The loop relies on Shop being the last SceneID and on the values running from 0 without
    // gaps; a scene added after Shop would not be covered.
    for (int id = 0; id <= static_cast<int>(game::SceneID::Shop); ++id) {
        const std::string scene = game::SceneName(static_cast<game::SceneID>(id));
        EXPECT_TRUE(app::CheckUntil("scene:" + scene, *run.world)) << scene;
    }
}

}  // namespace
