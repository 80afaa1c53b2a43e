// The upgrades, the daily missions, the leaderboard and the rating prompt in the running
// game, headless: what the upgrades change in play, what the game tells the missions
// and when, where the missions menu, the leaderboard and the prompt appear, and what
// they keep from the level underneath.
#include <gtest/gtest.h>

#include <cmath>

#include "app/level_run.h"
#include "content/level_file.h"
#include "content/screens/chest_room_screen.h"
#include "content/screens/leaderboard_panel.h"
#include "content/screens/missions_screen.h"
#include "content/screens/rate_prompt.h"
#include "content/screens/upgrade_panel_screen.h"
#include "content/screens/win_panel.h"
#include "engine/graphics/camera.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/collider.h"
#include "engine/storage/asset_store.h"
#include "engine/ui/text.h"
#include "game/core/profile.h"
#include "game/level/ant.h"
#include "game/level/fever.h"
#include "game/level/free_draw.h"
#include "game/level/key.h"
#include "game/progression/achievement.h"
#include "game/progression/leaderboard.h"
#include "game/progression/mission_item_view.h"
#include "game/progression/rate.h"
#include "game/progression/upgrade_effects.h"
#include "game/progression/upgrade_panel.h"
#include "support/level_screen_fixture.h"
#include "support/mission_probe.h"

using namespace game;
using testing_support::MissionProbe;

namespace {

// Helpers for tests that drive a booted level. Stored state such as preferences outlives
// Restart(), so tests that boot more than once set what they depend on again before the next boot.
class ProgressionWiringTest : public testing_support::LevelScreenFixture {
  protected:
    std::string TextAt(const std::string& path) {
        engine::GameObject* go = world().Find(path);
        const engine::Text* t = go ? go->GetComponentInChildren<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Writes the level straight to the preferences, with no price paid and no cap applied; this is
    // how the speed test can store 50. Call it before BootAt so the level comes up with the
    // upgrade.
    void StoreUpgrade(const char* id, int32_t level) {
        (void)prefs().SetInt(std::string(UpgradePanel::UPGRADE_LEVEL_KEY) + id, level);
    }
    // A probe that outlives the level scene's reloads.
    MissionProbe& Probe() {
        // Needed wherever a test goes on through NEXT and still reads totals afterwards; a test
        // that stays in one level can use MissionProbe::Create() directly.
        MissionProbe& probe = MissionProbe::Create();
        world().DontDestroyOnLoad(probe.gameObject());
        return probe;
    }
    // The fever gained from one piece brought home in play.
    float FeverOfOnePiece() {
        // Play and one step come before the first reading, so whatever the start of play does to
        // the fever stays out of the difference. Raising the shared count by one then stands for a
        // piece carried home, without waiting for an ant.
        gameplay().Play();
        Step();
        const float before = Fever::Value();
        Ant::CollectCount++;
        Step(2);
        return Fever::Value() - before;
    }
};

TEST_F(ProgressionWiringTest, PowerRaisesTheCoinsOfAWin) {
    StoreUpgrade(UpgradeEffects::POWER, 3);
    BootAt(1);
    gameplay().Play();
    Step();
    Win();
    EXPECT_EQ(TextAt("WinPanel/Card/Reward/Amount"), "+65");  // 50 coins, +30 %
    // The label is read right after the win, the purse three seconds later. The exact 65 also
    // relies on the profile starting with no coins.
    StepSeconds(3);
    EXPECT_EQ(Profile::Instance()->Coins(), 65);
}

TEST_F(ProgressionWiringTest, SpeedRaisesTheAntsPaceUpToItsCap) {
    struct Case {
        int32_t level;    // the player's level (the panel shows from 4 on)
        int32_t upgrade;  // stored speed level
        float factor;
    };
    // Each speed level adds 4 % and the second is the last to count: a stored 50 gives the same
    // 1.08 as a stored 2. The final case plays level 2, where the panel is not shown, and the
    // stored upgrade must still work.
    const Case cases[] = {
        {4, 0, 1.0f}, {4, 1, 1.04f}, {4, 2, 1.08f}, {4, 50, 1.08f}, {2, 2, 1.08f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", speed " << c.upgrade);
        Restart();
        // Every case overwrites the stored level, since the value of the case before survives the
        // restart.
        StoreUpgrade(UpgradeEffects::SPEED, c.upgrade);
        BootAt(c.level);
        gameplay().Play();
        StepSeconds(2);
        const auto ants = world().FindObjectsOfType<Ant>();
        // Without ants the loop below would check nothing and the case would pass.
        ASSERT_FALSE(ants.empty());
        // The whole walk faster: turns and starts too, so the ants keep their ways.
        for (Ant* ant : ants) {
            // At factor 1.08 the speed is 2.592 and the acceleration 18.6624. The acceleration
            // takes the factor squared because the distance needed to reach a speed is v²/2a:
            // 2.4²/32 and 2.592²/37.3248 are both 0.18, so starts cover the same ground. Turning
            // takes the plain factor, which keeps speed over turn rate, and so the curve,
            // unchanged.
            EXPECT_NEAR(ant->agent->speed, 2.4f * c.factor, 1e-4f);
            EXPECT_NEAR(ant->agent->acceleration, 16 * c.factor * c.factor, 1e-3f);
            EXPECT_NEAR(ant->agent->angularSpeed, 540 * c.factor, 1e-2f);
            // A time shrinks where the speeds grow: at 1.08 it is about 0.926, so an ant covers
            // the same distance between two refreshes.
            EXPECT_NEAR(ant->refreshTargetTime, 1 / c.factor, 1e-4f);
        }
    }
}

TEST_F(ProgressionWiringTest, StarRaisesTheFeverOfAPiece) {
    BootAt(4);
    const float plain = FeverOfOnePiece();
    // Guards the division below, and shows that a piece fills the fever even without the upgrade.
    ASSERT_GT(plain, 0);
    Restart();
    StoreUpgrade(UpgradeEffects::STAR, 4);
    BootAt(4);
    // Four levels give a fifth more, 5 % a level. Comparing two runs as a ratio keeps the test
    // independent of how much fever one piece is worth.
    EXPECT_NEAR(FeverOfOnePiece() / plain, 1.2f, 0.01f);
}

TEST_F(ProgressionWiringTest, ALevelUpInTheWarmUpTakesEffectAtOnce) {
    BootAt(4);
    Profile::Instance()->SetCoins(1000);
    Step();
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::UpgradePanelTaps::POWER).ok());
    Step();
    EXPECT_EQ(UpgradePanel::GetUpdradeLevel(UpgradeEffects::POWER), 1);
    EXPECT_EQ(Profile::Instance()->Coins(), 1000 - content::UPGRADE_PRICES[0]);
    gameplay().Play();
    Step();
    Win();
    // The 50 coins of a win plus 10 % for the single level just bought, with no reload between the
    // purchase and the win.
    EXPECT_EQ(TextAt("WinPanel/Card/Reward/Amount"), "+55");
}

// Each game event moves its mission at the moment it happens: a reference solution
// played through brings pieces home, draws walls and wins.
TEST_F(ProgressionWiringTest, PlayPostsProgressAsItHappens) {
    MissionProbe* probe = nullptr;
    std::vector<std::pair<std::string, int32_t>> earned;
    // Minus one means no piece has been posted yet; the callback replaces it once and then leaves
    // it alone.
    int homeWhenFirstPiecePosted = -1;
    const content::LevelDesign* design = nullptr;
    auto levels = content::LoadAllLevels(engine::AssetStore{});
    ASSERT_TRUE(levels.ok());
    // Takes the first level that needs drawing, so that its solution has walls to post. The
    // pointer refers into the loaded list, which must stay alive until the checks are done.
    for (const auto& d : *levels)
        if (d.needsDrawing && !design) design = &d;
    ASSERT_NE(design, nullptr);
    const auto out =
        app::PlayLevel(design->number, design->solution, design->winWithin, [&](engine::World&) {
            // PlayLevel runs its own world, so the probe can only be made from inside the
            // callback, on its first call. What it has earned is copied out on each call, so the
            // sums below never touch the probe after the run has ended.
            if (!probe) probe = &MissionProbe::Create();
            earned = probe->earned;
            // Notes how many pieces were home when the mission first moved. Progress posted in one
            // lump at the end would record the full count here instead of 1.
            if (homeWhenFirstPiecePosted < 0 && probe->Total(MissionIds::BRING_PIECES) > 0)
                homeWhenFirstPiecePosted = Ant::CollectCount;
        });
    ASSERT_TRUE(out.won);
    int32_t pieces = 0, walls = 0, wins = 0;
    for (const auto& [id, amount] : earned) {
        if (id == MissionIds::BRING_PIECES) pieces += amount;
        if (id == MissionIds::DRAW_WALLS) walls += amount;
        if (id == MissionIds::WIN_LEVELS) wins += amount;
    }
    // Equality in both directions: a piece posted twice fails just as a piece missed does. The
    // same holds for the walls.
    EXPECT_EQ(pieces, out.home);
    EXPECT_EQ(walls, out.walls);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(homeWhenFirstPiecePosted, 1) << "posted with the first piece, not at the end";
}

TEST_F(ProgressionWiringTest, FeversCoinsKeysAndChestsPostTheirMissions) {
    BootAt(4);
    // The chest is opened after NEXT has loaded another level, so this probe has to survive the
    // reload.
    MissionProbe& probe = Probe();
    Step();
    gameplay().Play();
    Step();
    // Starts the fever directly instead of collecting pieces for it; the assertion after the wait
    // confirms that it is running before its mission is counted.
    Fever::Instance->ChangeAmount(1);
    StepSeconds(0.5);
    ASSERT_TRUE(Fever::IsFevering());
    EXPECT_EQ(probe.Total(MissionIds::START_FEVERS), 1);

    // A key picked up by an ant (no shipped level has one yet: one laid by hand).
    world().BeginConstruction(nullptr);
    engine::GameObject& keyObject = engine::GameObject::Create("Key");
    Key& key = keyObject.AddComponent<Key>();
    engine::GameObject::Create("Trigger", &keyObject.transform())
        .AddComponent<engine::SphereCollider>()
        .isTrigger = true;
    world().EndConstruction();
    Ant* ant = world().FindObjectOfType<Ant>();
    ASSERT_NE(ant, nullptr);
    // The trigger is called by hand with a real ant's collider, so the test does not depend on an
    // ant walking over the key.
    key.OnTriggerEnter(*ant->GetComponent<engine::Collider>());
    key.OnTriggerEnter(*ant->GetComponent<engine::Collider>());  // taken once
    EXPECT_EQ(probe.Total(MissionIds::COLLECT_KEYS), 1);

    Win();
    StepSeconds(3);  // the reward's burst lands
    EXPECT_EQ(probe.Total(MissionIds::WIN_LEVELS), 1);
    // This mission counts coins, not payouts: one win moves it by the whole reward.
    EXPECT_EQ(probe.Total(MissionIds::EARN_COINS), content::LEVEL_REWARD_COINS);

    // NEXT with the key opens the chest room; a chest opened is a chest for the missions.
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::WinPanelTaps::NEXT).ok());
    ASSERT_TRUE(StepUntilNewLevel(200));
    Step(3);
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::ChestRoomTaps::CHESTS[0]).ok());
    Step();
    EXPECT_EQ(probe.Total(MissionIds::OPEN_CHESTS), 1);
}

TEST_F(ProgressionWiringTest, TheMissionsMenuHoldsTheLevelUnderIt) {
    BootAt(4);
    ASSERT_TRUE(Shown(content::MissionsTaps::OPEN));
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::MissionsTaps::OPEN).ok());
    Step();
    ASSERT_TRUE(Shown("Missions/Menu"));
    EXPECT_EQ(TextAt("Missions/Menu/Card/List/Mission 1/Name"),
              Achievement::Instance->data.dailyMissions[0].achievement.name);
    // The same stroke is repeated once the menu is closed, and there it starts the level. That
    // shows the menu held it back here, not a stroke that missed the floor.
    Stroke(-2, 1);  // on the floor, under the menu
    EXPECT_EQ(gameplay().State(), Gameplay::GameState::WarmUp) << "the level does not start";
    EXPECT_EQ(gameplay().GetFreeDraw()->stats.walls, 0) << "nor draws";
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::MissionsTaps::CLOSE).ok());
    Step();
    EXPECT_FALSE(Shown("Missions/Menu"));
    Stroke(-2, 1);
    EXPECT_EQ(gameplay().State(), Gameplay::GameState::Play);
    EXPECT_FALSE(Shown(content::MissionsTaps::OPEN)) << "the foot makes room for play";
}

TEST_F(ProgressionWiringTest, AFinishedMissionShowsItsNoticeLightsTheBadgeAndPaysOnce) {
    BootAt(4);
    // A copy, so the values compared below stay those from before the progress was posted.
    const Mission first = Achievement::Instance->data.dailyMissions[0];
    // Posting the full requirement at once finishes the mission in a single call.
    PostAchievement(nullptr, first.achievement.id.c_str(), first.require);
    Step();
    EXPECT_TRUE(Shown("Missions/Notice"));
    EXPECT_EQ(TextAt("Missions/Notice/Name"), first.achievement.name);
    EXPECT_TRUE(Shown(std::string(content::MissionsTaps::OPEN) + "/Badge"));
    StepSeconds(3);
    EXPECT_FALSE(Achievement::Instance->showing) << "the notice's animation ended it";

    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::MissionsTaps::OPEN).ok());
    Step();
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::MissionsTaps::CLAIM_1).ok());
    Step();
    EXPECT_EQ(Profile::Instance()->Gem(), MissionItemView::REWARD_GEM) << "in the record at once";
    EXPECT_FALSE(Shown(content::MissionsTaps::CLAIM_1));
    // The claimed button can no longer be clicked, so a second tap fails; the gems are checked
    // again three seconds later to show that nothing more was paid.
    EXPECT_FALSE(engine::EventSystem::ClickByPath(world(), content::MissionsTaps::CLAIM_1).ok());
    StepSeconds(3);
    EXPECT_EQ(Profile::Instance()->Gem(), MissionItemView::REWARD_GEM);
    EXPECT_EQ(TextAt("HudCanvas/Counters/Gems/Amount"), "50");
    EXPECT_FALSE(Shown(std::string(content::MissionsTaps::OPEN) + "/Badge"));
}

TEST_F(ProgressionWiringTest, TheLeaderboardClimbsAfterEveryWinFromItsLevelOn) {
    // One level below the threshold, the threshold itself and one well above it, so both the start
    // and the "every win after" are covered. Rank and score are stored anew each time, as a
    // completed climb saves its new rank.
    for (int32_t level : {content::LEADERBOARD_FROM_LEVEL - 1, content::LEADERBOARD_FROM_LEVEL,
                          content::LEADERBOARD_FROM_LEVEL + 5}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        Restart();
        (void)prefs().SetInt(Leaderboard::PLAYER_RANK_KEY, 5000);
        (void)prefs().SetInt(Leaderboard::PLAYER_SCORE_KEY, 40);
        BootAt(level);
        MissionProbe* probe = &MissionProbe::Create();
        gameplay().Play();
        Step();
        Win();
        StepSeconds(4);
        const bool shown = level >= content::LEADERBOARD_FROM_LEVEL;
        EXPECT_EQ(Shown("WinPanel/Leaderboard"), shown);
        EXPECT_EQ(Leaderboard::Climbs().size(), shown ? 1u : 0u);
        // Below the threshold the list of climbs is empty, so its first entry must not be read.
        if (!shown) continue;
        const Leaderboard::Climb climb = Leaderboard::Climbs()[0];
        EXPECT_TRUE(climb.completed);
        // An amount of 100 would end at 5000 - 21 - 100 = 4879. The mission is credited with the
        // amount alone, 100 in that example, not with the whole 121 places between the two ranks.
        EXPECT_EQ(climb.toRank, 5000 - 21 - climb.amount);
        EXPECT_EQ(prefs().GetInt(Leaderboard::PLAYER_RANK_KEY, -1), climb.toRank);
        EXPECT_EQ(probe->Total(MissionIds::GET_RANKS), climb.amount);
        EXPECT_EQ(TextAt("WinPanel/Leaderboard/Window/Player/Rank"),
                  "#" + std::to_string(climb.toRank));
    }
}

TEST_F(ProgressionWiringTest, NextDuringTheClimbGoesOnAndSavesNothing) {
    (void)prefs().SetInt(Leaderboard::PLAYER_RANK_KEY, 5000);
    (void)prefs().SetInt(Leaderboard::PLAYER_SCORE_KEY, 40);
    BootAt(5);
    MissionProbe& probe = Probe();
    gameplay().Play();
    Step();
    Win();
    StepSeconds(1.2);  // mid-climb
    ASSERT_EQ(Leaderboard::Climbs().size(), 1u);
    // Makes sure NEXT is tapped while the climb is still running; after a completed one the rank
    // would already be saved and the test would prove nothing.
    ASSERT_FALSE(Leaderboard::Climbs()[0].completed);
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::WinPanelTaps::NEXT).ok());
    ASSERT_TRUE(StepUntilNewLevel(200));
    // Time enough in the new level for a climb left running to finish and write its rank, if
    // leaving had not ended it.
    StepSeconds(2);
    EXPECT_EQ(prefs().GetInt(Leaderboard::PLAYER_RANK_KEY, -1), 5000);
    EXPECT_EQ(probe.Total(MissionIds::GET_RANKS), 0);
    EXPECT_EQ(Profile::Instance()->LevelNumber(), 6) << "the win itself is kept";
}

TEST_F(ProgressionWiringTest, TheRatingPromptComesOnceOnTheWinThatReachesItsLevel) {
    struct Visit {
        int32_t levelWon;
        bool shown;
    };
    // The prompt depends on the level saved after the win, so the win one below RATE_AT_LEVEL is
    // the one that shows it.
    const Visit visits[] = {
        {content::RATE_AT_LEVEL - 2, false},
        {content::RATE_AT_LEVEL - 1, true},  // the win raises the saved level to 8
        {content::RATE_AT_LEVEL, false},     // the win of level 8 leaves it behind
    };
    for (const Visit& s : visits) {
        SCOPED_TRACE(testing::Message() << "winning level " << s.levelWon);
        Restart();
        BootAt(s.levelWon);
        EXPECT_FALSE(Shown("WinPanel/Rate/Prompt")) << "never in warm-up";
        gameplay().Play();
        StepSeconds(0.5);
        EXPECT_FALSE(Shown("WinPanel/Rate/Prompt")) << "never while ants run";
        Win();
        // Stops half a second short of the delay; the further second below lands half a second
        // past it, so both sides of the moment are checked.
        StepSeconds(content::RATE_PROMPT_DELAY - 0.5);
        EXPECT_FALSE(Shown("WinPanel/Rate/Prompt/Card")) << "not before the coins land";
        StepSeconds(1);
        EXPECT_EQ(Shown("WinPanel/Rate/Prompt/Card"), s.shown);
    }
    // Rated once: never again.
    Restart();
    // The loop has already shown the prompt at this level without an answer, and it must come
    // again here: being shown does not retire it, rating does.
    BootAt(content::RATE_AT_LEVEL - 1);
    gameplay().Play();
    Step();
    Win();
    StepSeconds(content::RATE_PROMPT_DELAY + 0.5);
    ASSERT_TRUE(Shown("WinPanel/Rate/Prompt/Card"));
    // A star is chosen first, then RATE confirms it.
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::RatePromptTaps::STAR_5).ok());
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::RatePromptTaps::RATE).ok());
    Step();
    EXPECT_FALSE(Shown("WinPanel/Rate/Prompt"));
    EXPECT_EQ(Rate::LastOutcome().url,
              "https://store.antline.example/store/apps/details?id=com.antline.game");
    Restart();
    // The win before has raised the saved level, so it is set back to the one that brings the
    // prompt. Only the stored rating is then left to keep it away.
    Profile::Instance()->SetLevelNumber(content::RATE_AT_LEVEL - 1);
    Boot();
    gameplay().Play();
    Step();
    Win();
    StepSeconds(content::RATE_PROMPT_DELAY + 0.5);
    EXPECT_FALSE(Shown("WinPanel/Rate/Prompt"));
}

}  // namespace
