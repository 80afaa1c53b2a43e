// The stars of a win: by the win's time against the level's par, one for a level that
// needs drawing won without a wall, the best kept across replays, and the win panel's
// stars filling one after the other with a sound each.
#include "game/level/level_stars.h"

#include "engine/audio/audio_system.h"
#include "game/core/level_progress.h"
#include "game/ui/win_stars.h"
#include "support/level_screen_fixture.h"

using namespace game;
using testing_support::LevelScreenFixture;

namespace {

constexpr int32_t kLevel = 4;  // a level that needs drawing
constexpr float kPar = 6;

class LevelStarsTest : public LevelScreenFixture {
  protected:
    void BootWithPar() {
        BootAt(kLevel);
        gameplay().level()->par = kPar;  // whatever the file says, so the cases stay put
    }
    float Elapsed() { return world().time().time - gameplay().levelStartTime(); }
    const std::string& Id() { return gameplay().level()->levelId; }
    LevelStars& stars() { return *gameplay().GetComponent<LevelStars>(); }
};

TEST_F(LevelStarsTest, AWinEarnsStarsByItsTimeAgainstPar) {
    struct Case {
        float seconds;
        bool wall;
        int32_t stars;
    };
    const Case cases[] = {
        {kPar, true, 3},          // at par
        {kPar + 0.05f, true, 2},  // just over par
        {2 * kPar, true, 2},      // at twice par
        {2 * kPar + 0.05f, true, 1},
        {1.5f, false, 1},  // quick, but not a single wall drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, wall " << c.wall);
        Restart();
        BootWithPar();
        if (c.wall) Stroke(-3, 3);
        // The win comes in the last frame that does not pass the case's time.
        while (Elapsed() + testing_support::kFrame <= c.seconds) Step();
        ASSERT_GT(Elapsed(), c.seconds - testing_support::kFrame);
        gameplay().ChangeState(Gameplay::GameState::End);
        EXPECT_EQ(stars().stars(), c.stars) << stars().seconds() << " s";
        EXPECT_EQ(LevelProgress::Instance()->BestStars(Id()), c.stars);
        Step();
        EXPECT_EQ(world().FindObjectOfType<WinStars>()->stars(), c.stars) << "the panel shows it";
        for (const std::string& k : prefs().Keys()) ASSERT_TRUE(prefs().DeleteKey(k).ok());
    }
}

TEST_F(LevelStarsTest, ASlowerReplayKeepsTheBestStarsButShowsItsOwn) {
    BootWithPar();
    Stroke(-3, 3);
    Win();
    ASSERT_EQ(stars().stars(), 3);
    gameplay().Replay();
    ASSERT_TRUE(StepUntilNewLevel());
    Step();
    ASSERT_EQ(gameplay().playedLevelNumber(), kLevel);
    gameplay().level()->par = kPar;
    Stroke(-3, 3);
    StepSeconds(3 * kPar);
    Win();
    EXPECT_EQ(stars().stars(), 1);
    EXPECT_FALSE(stars().newBest());
    EXPECT_EQ(world().FindObjectOfType<WinStars>()->stars(), 1);
    EXPECT_EQ(LevelProgress::Instance()->BestStars(Id()), 3);
    EXPECT_EQ(Profile::Instance()->LevelNumber(), kLevel + 1) << "a replay moves nothing on";
}

TEST_F(LevelStarsTest, TheWinPanelFillsItsStarsOneAfterTheOtherWithASoundEach) {
    BootWithPar();
    Stroke(-3, 3);
    const float wonAt = world().time().time;
    Win();
    WinStars& panel = *world().FindObjectOfType<WinStars>();
    ASSERT_EQ(stars().stars(), 3) << stars().seconds();
    ASSERT_EQ(panel.stars(), 3);
    EXPECT_EQ(panel.filled(), 0);
    for (const auto& fill : panel.fills) EXPECT_FALSE(fill->activeSelf());
    StepSeconds(panel.firstDelay + 0.05f);
    EXPECT_EQ(panel.filled(), 1);
    EXPECT_TRUE(panel.fills[0]->activeSelf());
    EXPECT_FALSE(panel.fills[1]->activeSelf());
    StepSeconds(2 * panel.between);
    EXPECT_EQ(panel.filled(), 3);
    for (const auto& fill : panel.fills) EXPECT_TRUE(fill->activeSelf());

    std::vector<std::pair<std::string, double>> heard;
    for (const auto& e : engine::AudioSystem::Get(world()).effects())
        if (e.name.rfind("star-", 0) == 0) heard.emplace_back(e.name, e.time - wonAt);
    ASSERT_EQ(heard.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(heard[i].first, "star-" + std::to_string(i + 1));
        EXPECT_NEAR(heard[i].second, panel.firstDelay + i * panel.between, 0.05);
    }
}

TEST_F(LevelStarsTest, OneStarFillsOneSlot) {
    BootWithPar();
    StepSeconds(1);
    Win();  // no wall drawn
    WinStars& panel = *world().FindObjectOfType<WinStars>();
    StepSeconds(panel.firstDelay + 3 * panel.between);
    EXPECT_EQ(panel.filled(), 1);
    EXPECT_TRUE(panel.fills[0]->activeSelf());
    EXPECT_FALSE(panel.fills[1]->activeSelf());
    EXPECT_FALSE(panel.fills[2]->activeSelf());
}

}  // namespace
