// The level select ("Home"): the looks of its buttons by the player's progress, a won
// level replayed without moving progress, the current level played, locked levels
// refused, the scroll position kept and restored, and the way back to the level.
#include "content/screens/level_select.h"

#include "content/level_builder.h"
#include "content/screens/level_screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/level_choice.h"
#include "game/core/level_progress.h"
#include "game/core/user_settings.h"
#include "game/ui/level_button.h"
#include "game/ui/level_select.h"
#include "support/level_screen_fixture.h"

using namespace game;
using content::LevelSelectTaps;
using testing_support::LevelScreenFixture;

namespace {

// Drives the level select from the level scene and back, checking what its buttons show and which
// level each way out leads to. A test boots at a saved level number, writes any stars it needs,
// opens the select through its button on the level screen, then taps a level or the close button
// and steps until a new level scene stands. Two numbers are compared throughout: the one saved in
// the profile, which is the player's progress, and the one being played, which a replay makes
// differ. Buttons and levels are numbered from 1, and best stars are stored under a level's id.
class LevelSelectTest : public LevelScreenFixture {
  protected:
    void Open() {
        ASSERT_TRUE(
            engine::EventSystem::ClickByPath(world(), content::LevelScreenTaps::LEVELS).ok());
        // The select may take some frames to appear, so this polls for up to ten. A failed
        // assertion here ends only this helper, and the calling test runs on.
        for (int i = 0; i < 10 && !select(); ++i) Step();
        ASSERT_NE(select(), nullptr) << "the level select did not open";
        Step();
    }
    LevelSelect* select() { return world().FindObjectOfType<LevelSelect>(); }
    // Needs the select open and a number from 1 to LevelCount(), as the result of the lookup is
    // dereferenced at once.
    LevelButton& Button(int number) {
        return *world().Find(LevelSelectTaps::Level(number))->GetComponent<LevelButton>();
    }
    engine::Status Tap(const std::string& path) {
        return engine::EventSystem::ClickByPath(world(), path.c_str());
    }
    // Steps until the level scene has come back (the select gone with the old one).
    void StepUntilLevel() {
        ASSERT_TRUE(StepUntilNewLevel(20));
        Step(2);
        EXPECT_EQ(select(), nullptr);
    }
    int LevelCount() { return static_cast<int>(content::Levels().size()); }
    // Level numbers start at 1 and the list at 0, so IdOf(3) reads entry 2.
    const std::string& IdOf(int number) { return content::Levels()[number - 1].id; }
};

TEST_F(LevelSelectTest, ButtonsShowWonCurrentAndLockedLevelsWithTheirBestStars) {
    BootAt(7);
    // Recorded before Open(), so the select finds the stars when it appears.
    LevelProgress::Instance()->RecordStars(IdOf(2), 3);
    LevelProgress::Instance()->RecordStars(IdOf(5), 1);
    Open();
    EXPECT_EQ(select()->CurrentNumber(), 7);
    for (int n = 1; n <= LevelCount(); ++n) {
        SCOPED_TRACE(n);
        const LevelButton::Look look = n < 7    ? LevelButton::Look::Won
                                       : n == 7 ? LevelButton::Look::Current
                                                : LevelButton::Look::Locked;
        EXPECT_EQ(Button(n).look(), look);
        EXPECT_EQ(Shown(LevelSelectTaps::Level(n) + "/Locked"), look == LevelButton::Look::Locked);
    }
    EXPECT_EQ(Button(2).stars(), 3);
    EXPECT_EQ(Button(5).stars(), 1);
    EXPECT_EQ(Button(3).stars(), 0);
    EXPECT_TRUE(Shown(LevelSelectTaps::Level(2) + "/Stars/Star 3/Fill"));
    EXPECT_TRUE(Shown(LevelSelectTaps::Level(5) + "/Stars/Star 1/Fill"));
    EXPECT_FALSE(Shown(LevelSelectTaps::Level(5) + "/Stars/Star 2/Fill"));
    EXPECT_FALSE(Shown(LevelSelectTaps::Level(9) + "/Number")) << "a locked level shows a lock";
    // Three stars on level 2 and one on level 5 make 4, out of three for each level.
    EXPECT_EQ(select()->starsText->text, "4 / " + std::to_string(3 * LevelCount()));
    // A chapter's 15 is five levels at three stars. Levels 2 and 5 both fall in the first, so the
    // second stays at 0.
    EXPECT_EQ(select()->chapterStars[0]->text, "4 / 15");
    EXPECT_EQ(select()->chapterStars[1]->text, "0 / 15");
}

TEST_F(LevelSelectTest, AWonLevelReplaysAndItsWinMovesNoProgress) {
    BootAt(7);
    Open();
    ASSERT_TRUE(Tap(LevelSelectTaps::Level(3)).ok());
    StepUntilLevel();
    EXPECT_EQ(gameplay().playedLevelNumber(), 3);
    EXPECT_EQ(Profile::Instance()->LevelNumber(), 7);
    Stroke(-3, 3);
    Win();
    EXPECT_EQ(Profile::Instance()->LevelNumber(), 7) << "a replay's win leaves progress alone";
    EXPECT_GT(LevelProgress::Instance()->BestStars(IdOf(3)), 0) << "but its stars count";
    gameplay().NextLevel();
    StepUntilLevel();
    // The choice of level 3 held for one load only; the next load falls back to the saved 7.
    EXPECT_EQ(gameplay().playedLevelNumber(), 7) << "and NEXT goes back to the saved level";
}

TEST_F(LevelSelectTest, TheCurrentLevelPlaysAndLockedLevelsTakeNoTaps) {
    BootAt(7);
    Open();
    EXPECT_FALSE(Tap(LevelSelectTaps::Level(8)).ok()) << "locked";
    // A few frames pass so that a wrongly accepted tap would have time to show.
    Step(5);
    ASSERT_NE(select(), nullptr) << "still open";
    EXPECT_EQ(select()->leavingFor(), 0);
    ASSERT_TRUE(Tap(LevelSelectTaps::Level(7)).ok());
    StepUntilLevel();
    EXPECT_EQ(gameplay().playedLevelNumber(), 7);
    EXPECT_EQ(Profile::Instance()->LevelNumber(), 7);
}

TEST_F(LevelSelectTest, CloseStartsTheLevelItWasOpenedFromAfresh) {
    BootAt(7);
    // A replay of level 2 is on screen; closing the select goes back to it, not to 7.
    LevelChoice::PlayOnNextLoad(2);  // the way a won level's REPLAY plays it again
    // The choice must be set before the reload, since the load is what takes it up.
    director().ReloadScene(SceneID::Gameplay);
    StepUntilLevel();
    ASSERT_EQ(gameplay().playedLevelNumber(), 2);
    // Lets the replay's clock run well past the 0.2 s limit below, so a clock that carried on
    // would be told from one that restarted.
    StepSeconds(2);
    Open();
    ASSERT_TRUE(Tap(LevelSelectTaps::CLOSE).ok());
    StepUntilLevel();
    EXPECT_EQ(gameplay().playedLevelNumber(), 2);
    EXPECT_LT(world().time().time - gameplay().levelStartTime(), 0.2f) << "its clock restarts";
    EXPECT_EQ(Profile::Instance()->LevelNumber(), 7);
}

TEST_F(LevelSelectTest, TheScrollPositionIsKeptAndRestored) {
    BootAt(18);
    // The fallback to the current level's row applies only while no position is saved, so the test
    // first makes sure of that.
    ASSERT_FALSE(prefs().HasKey("LevelListPosition"));
    Open();
    // Never scrolled: the current level's row is in view, away from the top.
    const float first = select()->scroll->verticalNormalizedPosition();
    EXPECT_LT(first, 1.0f);
    const engine::UiRect view =
        engine::RectTransform::Of(select()->scroll->gameObject()).GetWorldRect();
    const engine::UiRect current =
        engine::RectTransform::Of(Button(18).gameObject()).GetWorldRect();
    EXPECT_GE(current.y, view.y);
    EXPECT_LE(current.yMax(), view.yMax());

    select()->scroll->SetVerticalNormalizedPosition(0.25f);
    ASSERT_TRUE(Tap(LevelSelectTaps::CLOSE).ok());
    StepUntilLevel();
    EXPECT_NEAR(UserSettings::Instance()->LevelListPosition(), 0.25f, 1e-4f);
    // This is a new select in a new scene, so the position can only come from the saved setting.
    Open();
    EXPECT_NEAR(select()->scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);

    select()->scroll->SetVerticalNormalizedPosition(0.75f);  // kept when a level is chosen too
    ASSERT_TRUE(Tap(LevelSelectTaps::Level(4)).ok());
    StepUntilLevel();
    EXPECT_NEAR(UserSettings::Instance()->LevelListPosition(), 0.75f, 1e-4f);
}

// With N levels, a saved number of N + 2 wraps round to button 2. The buttons after it are won,
// not locked as they would be on the first pass.
TEST_F(LevelSelectTest, PastTheLastLevelEveryLevelIsWonAndTheOrderStartsAgain) {
    BootAt(LevelCount() + 2);
    Open();
    EXPECT_EQ(select()->CurrentNumber(), 2);
    EXPECT_EQ(Button(2).look(), LevelButton::Look::Current);
    EXPECT_EQ(Button(1).look(), LevelButton::Look::Won);
    EXPECT_EQ(Button(LevelCount()).look(), LevelButton::Look::Won);
    ASSERT_TRUE(Tap(LevelSelectTaps::Level(2)).ok());
    StepUntilLevel();
    // Tapping the current button plays the saved N + 2, not a replay of level 2, so a win here
    // would still count as progress.
    EXPECT_EQ(gameplay().playedLevelNumber(), LevelCount() + 2) << "the saved number plays";
}

TEST_F(LevelSelectTest, TheButtonOpensItInWarmUpOnly) {
    BootAt(4);
    EXPECT_TRUE(Shown(content::LevelScreenTaps::LEVELS));
    gameplay().Play();
    Step();
    EXPECT_FALSE(Shown(content::LevelScreenTaps::LEVELS));
}

}  // namespace
