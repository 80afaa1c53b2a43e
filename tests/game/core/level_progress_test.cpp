/*
 * Checks how a win is rated and how the best ratings and used hints are stored. StarsForWin()
 * depends on its arguments alone, while LevelProgress keeps stars per level in one JSON string in
 * the preferences. The tests read or plant that string directly and use Restart() to have it
 * loaded afresh. Text that cannot be fully read is put under a side key, so that a later save does
 * not lose it.
 */
#include "game/core/level_progress.h"

#include "game/core/profile.h"
#include "support/game_fixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

class LevelProgressTest : public GameFixture {
  protected:
    LevelProgress& progress() { return *LevelProgress::Instance(); }
    // Collects the side keys. rfind() with start position 0 can match only at the beginning, which
    // makes it a prefix test.
    std::vector<std::string> AsideKeys() {
        std::vector<std::string> keys;
        for (const std::string& k : prefs().Keys())
            if (k.rfind(std::string(LevelProgress::SAVE_NAME) + ".bad-", 0) == 0) keys.push_back(k);
        return keys;
    }
};

// Both limits are inclusive: with par 10, a win at 10 s earns three stars and one at 20 s two.
// Lacking a needed wall means one star however quick the win, and a par of 0 takes time out of the
// rating, so 90 s still earns three.
TEST(StarsForWin, FollowThePar) {
    struct Case {
        float seconds, par;
        bool needsDrawing;
        int walls;
        int32_t stars;
    };
    const Case cases[] = {
        {10.0f, 10.0f, true, 1, 3},   // at par
        {10.02f, 10.0f, true, 1, 2},  // just over par
        {20.0f, 10.0f, true, 2, 2},   // at twice par
        {20.02f, 10.0f, true, 1, 1},  // over twice par
        {300.0f, 10.0f, true, 1, 1},  // any win
        {2.0f, 10.0f, true, 0, 1},    // quick, but no wall in a level that needs one
        {2.0f, 10.0f, false, 0, 3},   // the ants' own level: no wall needed
        {90.0f, 0.0f, true, 1, 3},    // a level without par
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.seconds << " s, par " << c.par << ", walls " << c.walls);
        EXPECT_EQ(StarsForWin(c.seconds, c.par, c.needsDrawing, c.walls), c.stars);
    }
}

TEST_F(LevelProgressTest, KeepsTheBestStarsAndWritesCompactJsonAtOnce) {
    EXPECT_EQ(progress().BestStars("detour"), 0);
    // True means the best went up, here from 0 to 2. An equal or lower result returns false and
    // leaves the record as it was.
    EXPECT_TRUE(progress().RecordStars("detour", 2));
    EXPECT_FALSE(progress().RecordStars("detour", 1)) << "a slower replay keeps the best";
    EXPECT_FALSE(progress().RecordStars("detour", 2));
    EXPECT_TRUE(progress().RecordStars("zigzag", 3));
    progress().RememberHint("zigzag");
    progress().RememberHint("zigzag");
    // The exact text is compared, so member order and spacing count. The hint remembered twice is
    // listed once.
    EXPECT_EQ(prefs().GetString(LevelProgress::SAVE_NAME),
              R"({"version":1,"stars":{"detour":2,"zigzag":3},"hints":["zigzag"]})");
    EXPECT_EQ(progress().TotalStars(), 5);

    Restart(/*orderly=*/false);  // written at once: a crash loses nothing
    EXPECT_EQ(progress().BestStars("detour"), 2);
    EXPECT_EQ(progress().BestStars("zigzag"), 3);
    EXPECT_TRUE(progress().HintUsed("zigzag"));
    EXPECT_FALSE(progress().HintUsed("detour"));
}

// A reset is kept as small as possible: one bad star value costs that level only, while an unknown
// version or unreadable JSON costs the whole record.
TEST_F(LevelProgressTest, ABrokenOrNewerRecordShowsNoStarsAndKeepsTheTextAside) {
    struct Case {
        const char* stored;
        int32_t detour, zigzag;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"version":2,"stars":{"detour":3},"medals":[1]})", 0, 0,
         "LEVEL_PROGRESS_KEY: reset member 'version' (is 2, not a record this game reads (1))"},
        {R"({"version":1,"stars":{"detour":7,"zigzag":2}})", 0, 2,
         "LEVEL_PROGRESS_KEY: reset member 'stars.detour' (must be 1 to 3)"},
        {R"({"version":1,"stars":{"detour":"3","zigzag":1}})", 0, 1,
         "LEVEL_PROGRESS_KEY: reset member 'stars.detour'"},
        {"{\"stars\":", 0, 0, "LEVEL_PROGRESS_KEY: reset the whole record (malformed JSON"},
    };
    const std::string user =
        R"({"vip":false,"firstOpen":false,"rateShowed":false,"coins":75,"gem":2,"level":9,"keyAmount":1,"playerName":"Player"})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case starts from an empty store, or the side key of the case before would make the
        // count below 2.
        for (const std::string& k : prefs().Keys()) ASSERT_TRUE(prefs().DeleteKey(k).ok());
        ASSERT_TRUE(prefs().SetString(LevelProgress::SAVE_NAME, c.stored).ok());
        ASSERT_TRUE(prefs().SetString(Profile::SAVE_NAME, user).ok());
        Restart(/*orderly=*/false);
        // The record is read at the first progress() access after the restart, so its warning
        // comes after this clear and is the only one counted.
        log.Clear();
        EXPECT_EQ(progress().BestStars("detour"), c.detour);
        EXPECT_EQ(progress().BestStars("zigzag"), c.zigzag);
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        const std::string warning = log.Lines().back().text;
        // Only the beginning is compared, as the expected texts may stop before the details, such
        // as what was wrong with the JSON.
        EXPECT_EQ(warning.rfind(c.warning, 0), 0u) << warning;
        const std::vector<std::string> aside = AsideKeys();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(prefs().GetString(aside[0]), c.stored);

        // Winning again saves a sound record; the player's other data is untouched.
        EXPECT_TRUE(progress().RecordStars("detour", 1));
        EXPECT_EQ(prefs().GetString(aside[0]), c.stored);
        EXPECT_EQ(Profile::Instance()->LevelNumber(), 9);
        EXPECT_EQ(prefs().GetString(Profile::SAVE_NAME), user);
    }
}

TEST_F(LevelProgressTest, ARefusedWriteIsRetriedUntilTheStoreTakesIt) {
    prefs().SetFailWrites(true);
    // True although the store refuses the write: the result reports a new best, not a finished
    // save.
    EXPECT_TRUE(progress().RecordStars("detour", 3));
    Step(3);
    EXPECT_FALSE(prefs().HasKey(LevelProgress::SAVE_NAME));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "said once, not every frame";
    prefs().SetFailWrites(false);
    // One frame is enough: the waiting record is written without another RecordStars() call.
    Step();
    EXPECT_EQ(prefs().GetString(LevelProgress::SAVE_NAME),
              R"({"version":1,"stars":{"detour":3},"hints":[]})");
}

}  // namespace
