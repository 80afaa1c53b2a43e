// Screenshots of the upgrade panel, the missions menu with a notice, the leaderboard in
// the middle of its climb and the rating prompt, at the portrait reference's half and
// full size and in a narrow window. Each fails when the frame is blank or one of the
// screen's main widgets draws nothing where it stands or is cut off
// (support/screenshot_fixture.h).
#include "content/screens/missions_screen.h"
#include "content/screens/rate_prompt.h"
#include "content/screens/upgrade_panel_screen.h"
#include "engine/ui/event_system.h"
#include "game/core/achievement_earned.h"
#include "game/core/profile.h"
#include "game/progression/achievement.h"
#include "game/progression/leaderboard.h"
#include "game/progression/upgrade_effects.h"
#include "game/progression/upgrade_panel.h"
#include "support/screenshot_fixture.h"

using testing_support::Size;
using testing_support::Widget;

namespace {

class ProgressionScreensTest : public testing_support::ScreenshotFixture {
  protected:
    void BootAt(int32_t level) {
        game::Profile::Instance()->SetLevelNumber(level);
        BootAndDraw();
        StepSeconds(1);
    }
    void Win() {
        gameplay().Play();
        Step();
        gameplay().ChangeState(game::Gameplay::GameState::End);
        Step();
    }
};

TEST_P(ProgressionScreensTest, UpgradePanel) {
    // One of each look: the coin price, the video offer, the complete upgrade.
    (void)prefs().SetInt(std::string(game::UpgradePanel::UPGRADE_LEVEL_KEY) + "power", 1);
    (void)prefs().SetInt(std::string(game::UpgradePanel::UPGRADE_LEVEL_KEY) + "speed",
                         game::UpgradeEffects::SPEED_MAX_LEVEL);
    game::Profile::Instance()->SetCoins(250);
    BootAt(6);
    const engine::Image shot = Shot();
    Keep(shot, "upgrades");
    ExpectNotBlank(shot);
    ExpectWidgets(shot, {{content::UpgradePanelTaps::POWER},
                         {content::UpgradePanelTaps::SPEED},
                         {content::UpgradePanelTaps::STAR},
                         {content::MissionsTaps::OPEN}});
}

TEST_P(ProgressionScreensTest, MissionsMenuWithANotice) {
    BootAt(6);
    const auto& missions = game::Achievement::Instance->data.dailyMissions;
    ASSERT_EQ(missions.size(), 3u);
    // One done, one half-way, one untouched.
    game::PostAchievement(nullptr, missions[0].achievement.id.c_str(), missions[0].require);
    game::PostAchievement(nullptr, missions[1].achievement.id.c_str(),
                          std::max(1, missions[1].require / 2));
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::MissionsTaps::OPEN).ok());
    StepSeconds(0.6);  // the notice has slid in
    const engine::Image shot = Shot();
    Keep(shot, "missions");
    ExpectNotBlank(shot);
    ExpectWidgets(shot, {{"Missions/Menu/Card"},
                         {"Missions/Menu/Card/List/Mission 1/Claim"},
                         {"Missions/Menu/Card/List/Mission 2/Name", 0.05f},
                         {"Missions/Menu/Card/List/Mission 3/IconPlate/Icon"},
                         {content::MissionsTaps::CLOSE},
                         {"Missions/Notice", 0.15f}});
}

TEST_P(ProgressionScreensTest, LeaderboardMidClimb) {
    (void)prefs().SetInt(game::Leaderboard::PLAYER_RANK_KEY, 4210);
    (void)prefs().SetInt(game::Leaderboard::PLAYER_SCORE_KEY, 120);
    BootAt(5);
    Win();
    StepSeconds(1.3);
    ASSERT_EQ(game::Leaderboard::Climbs().size(), 1u);
    ASSERT_FALSE(game::Leaderboard::Climbs()[0].completed) << "the shot is meant mid-climb";
    const engine::Image shot = Shot();
    Keep(shot, "leaderboard");
    ExpectNotBlank(shot);
    ExpectWidgets(shot, {{"WinPanel/Leaderboard"},
                         {"WinPanel/Leaderboard/Window/Player"},
                         {"WinPanel/Card"},
                         {"WinPanel/Next"}});
}

TEST_P(ProgressionScreensTest, RatingPrompt) {
    BootAt(content::RATE_AT_LEVEL - 1);
    Win();
    StepSeconds(content::RATE_PROMPT_DELAY + 0.5);
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::RatePromptTaps::STAR_4).ok());
    Step();
    const engine::Image shot = Shot();
    Keep(shot, "rating");
    ExpectNotBlank(shot);
    ExpectWidgets(shot, {{"WinPanel/Rate/Prompt/Card"},
                         {content::RatePromptTaps::STAR_1},
                         {content::RatePromptTaps::STAR_5},
                         {content::RatePromptTaps::RATE},
                         {content::RatePromptTaps::LATER, 0.05f}});
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProgressionScreensTest,
                         testing::Values(Size{540, 960}, Size{1080, 1920}, Size{300, 900}),
                         testing_support::SizeName);

}  // namespace
