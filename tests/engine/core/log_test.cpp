/*
 * Exercises the static log from three sides: the record read back through Log::Lines, the text
 * that reaches stderr, and the lists that LogCapture objects gather while they live. The record
 * and the minimum level are shared by all tests here, so the fixture clears the record around each
 * test and puts the level back. Tests that log without checking stderr hold a silencing capture,
 * which keeps their lines off the test output. The two that do check it start gtest's own stderr
 * capture before the first line is logged.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Restores the minimum level whatever a test sets.
class LogTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::Clear(); }
    void TearDown() override {
        // The level is static and would outlive the test: one that ended at Error would hide the
        // warnings the next test expects on stderr.
        Log::SetMinimumLevel(LogLevel::Info);
        Log::Clear();
    }
};

TEST_F(LogTest, LevelNames) {
    const std::pair<LogLevel, std::string> cases[] = {{LogLevel::Debug, "debug"},
                                                      {LogLevel::Info, "info"},
                                                      {LogLevel::Warning, "warning"},
                                                      {LogLevel::Error, "error"}};
    for (const auto& [level, name] : cases) EXPECT_EQ(LogLevelName(level), name);
}

TEST_F(LogTest, RecordsEveryLevelInOrderEvenWhenHiddenFromStderr) {
    // Silencing touches stderr alone, so the debug line, which is also below the default level,
    // must still reach both lists.
    LogCapture capture(LogCapture::Stderr::Silence);
    Log::Debug("d");
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
    const std::vector<LogLine> expected = {{LogLevel::Debug, "d"},
                                           {LogLevel::Info, "i"},
                                           {LogLevel::Warning, "w"},
                                           {LogLevel::Error, "e"}};
    EXPECT_EQ(Log::Lines(), expected);
    EXPECT_EQ(capture.Lines(), expected);
    Log::Clear();
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(capture.Lines().size(), 4u) << "clearing the record leaves captures alone";
}

TEST_F(LogTest, StderrShowsPrefixedLinesAtOrAboveTheMinimumLevel) {
    ::testing::internal::CaptureStderr();
    Log::Debug("hidden by default");
    Log::Warning("Init game data!");
    // The level is applied when a line is logged: lowering it now does not bring back the debug
    // line hidden above.
    Log::SetMinimumLevel(LogLevel::Debug);
    Log::Debug("now shown");
    Log::SetMinimumLevel(LogLevel::Error);
    Log::Warning("below error");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[warning] Init game data!\n[debug] now shown\n");
}

TEST_F(LogTest, SilencingCaptureMutesStderrOnlyWhileAlive) {
    ::testing::internal::CaptureStderr();
    {
        LogCapture silent(LogCapture::Stderr::Silence);
        {
            LogCapture showing;  // a showing capture inside does not undo the silence
            Log::Error("muted");
        }
        // The inner capture is gone by now, and its end must not lift the silence the outer one
        // still holds.
        Log::Error("still muted");
    }
    Log::Error("heard");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[error] heard\n");
}

TEST_F(LogTest, CaptureMatchesExactTextAndLevel) {
    LogCapture capture(LogCapture::Stderr::Silence);
    Log::Warning("Init game data!");
    Log::Warning("Init game data!");
    Log::Error("Init game data!");
    Log::Warning("moved prefs.sqlite aside");
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Init game data!"), 2u);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Init game data!"), 1u);
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "Init game data!"));
    // Only the final "!" is missing, which is enough to fail an exact match; ContainsFragment is
    // the call that accepts part of a text.
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "Init game data"));
    EXPECT_TRUE(capture.ContainsFragment(LogLevel::Warning, "aside"));
    EXPECT_FALSE(capture.ContainsFragment(LogLevel::Error, "aside"));
    // Without a text the count goes by level alone: 2 + 1 warnings, the error left out.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3u);
    capture.Clear();
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
}

TEST_F(LogTest, NestedCapturesSeeOnlyTheirOwnLifetime) {
    LogCapture outer(LogCapture::Stderr::Silence);
    Log::Info("before");
    {
        LogCapture inner;
        Log::Info("during");
        EXPECT_EQ(inner.Lines(), (std::vector<LogLine>{{LogLevel::Info, "during"}}));
    }
    Log::Info("after");
    // The line logged while the inner capture lived counts here too, so nesting copies lines to
    // both captures and diverts none.
    EXPECT_EQ(outer.Lines().size(), 3u);
}

TEST_F(LogTest, LinesFromManyThreadsAreAllKeptWhole) {
    LogCapture capture(LogCapture::Stderr::Silence);
    constexpr int THREADS = 8;
    constexpr int LINES = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t] {
            // Every line of a thread has the same text, so a torn or merged line would bring that
            // thread's exact count below 500.
            for (int i = 0; i < LINES; ++i) Log::Info("thread " + std::to_string(t) + " line");
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < THREADS; ++t) {
        EXPECT_EQ(capture.Count(LogLevel::Info, "thread " + std::to_string(t) + " line"),
                  static_cast<std::size_t>(LINES));
    }
    // 8 * 500 = 4000 lines, which fit only while MAX_RECORDED_LINES is at least that.
    EXPECT_EQ(Log::Lines().size(), static_cast<std::size_t>(THREADS * LINES));
}

TEST_F(LogTest, RecordKeepsTheNewestLinesWhenFull) {
    LogCapture capture(LogCapture::Stderr::Silence);
    // Three lines too many, each holding its own number: "0", "1" and "2" are pushed out and "3"
    // becomes the oldest.
    const std::size_t total = Log::MAX_RECORDED_LINES + 3;
    for (std::size_t i = 0; i < total; ++i) Log::Debug(std::to_string(i));
    const std::vector<LogLine> lines = Log::Lines();
    ASSERT_EQ(lines.size(), Log::MAX_RECORDED_LINES);
    EXPECT_EQ(lines.front().text, "3");
    EXPECT_EQ(lines.back().text, std::to_string(total - 1));
    EXPECT_EQ(Log::DroppedLines(), 3u);
    EXPECT_EQ(capture.Count(LogLevel::Debug), total) << "captures are not bounded";
}

}  // namespace
}  // namespace engine
