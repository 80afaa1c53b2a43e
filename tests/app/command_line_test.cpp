#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ParsesEveryOption) {
    auto cl = app::ParseCommandLine(
        {"--headless", "--data-dir", "/tmp/x",  "--seed",   "42",       "--seconds", "2.5",
         "--script",   "s.json",     "--until", "win",      "--report", "r.json",    "--screenshot",
         "p.png",      "--width",    "1080",    "--height", "1920",     "--level",   "12"});
    ASSERT_TRUE(cl.ok()) << cl.status().message();
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(*cl->dataDir, "/tmp/x");
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_DOUBLE_EQ(*cl->seconds, 2.5);
    EXPECT_EQ(*cl->until, "win");
    EXPECT_EQ(cl->width, 1080);
    EXPECT_EQ(cl->height, 1920);
    EXPECT_EQ(*cl->level, 12);
}

TEST(CommandLine, RefusesBadArgumentsNamingThem) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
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
        {{"--until", "scene:gameplay"}, "'scene:gameplay'"},
        {{"--level", "0"}, "--level takes a level number from 1, not '0'"},
        {{"--level", "3000000000"}, "'3000000000'"},
    };
    for (const Case& c : cases) {
        auto cl = app::ParseCommandLine(c.args);
        ASSERT_FALSE(cl.ok()) << c.args[0];
        EXPECT_NE(cl.status().message().find(c.fragment), std::string::npos)
            << cl.status().message();
    }
}

TEST(CommandLine, UntilTakesTheRunsEvents) {
    for (const char* event : {"win", "level-start", "scene:Gameplay", "scene:Main", "scene:Shop"}) {
        auto cl = app::ParseCommandLine({"--until", event});
        ASSERT_TRUE(cl.ok()) << event << ": " << cl.status().message();
        EXPECT_EQ(*cl->until, event);
    }
}

}  // namespace
