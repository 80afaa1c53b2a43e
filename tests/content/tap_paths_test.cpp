// Every control an input script may tap, reached the way a player reaches it and tapped
// in the running game. Each screen with controls has a row in kScreens: how to get to
// it from a freshly booted level, and the tap-path constants of its header. A screen
// that registers paths (content/tap_paths.h) without a row fails the test.
#include "content/tap_paths.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/screens/chest_room_screen.h"
#include "content/screens/debug_overlay.h"
#include "content/screens/level_screen.h"
#include "content/screens/level_select.h"
#include "content/screens/missions_screen.h"
#include "content/screens/platform_overlays.h"
#include "content/screens/rate_prompt.h"
#include "content/screens/reward_screens.h"
#include "content/screens/settings_screen.h"
#include "content/screens/shop_screen.h"
#include "content/screens/upgrade_panel_screen.h"
#include "content/screens/win_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/core/achievement_earned.h"
#include "game/core/anti_double_click.h"
#include "game/core/level_choice.h"
#include "game/core/profile.h"
#include "game/level/key.h"
#include "game/progression/achievement.h"
#include "game/progression/outfit_item.h"
#include "game/progression/rate.h"
#include "game/ui/house_ad.h"
#include "support/boot_fixture.h"

using testing_support::BootFixture;

namespace {

class TapPathsTest : public BootFixture {
  public:
    void Win() {
        gameplay().ChangeState(game::Gameplay::GameState::End);
        Step();
    }
    void ShowDebugOverlay() {
        content::SetDebugOverlay(world(), true);
        Step();
    }
    void StartPlay() {
        gameplay().Play();
        Step();
    }
    // Plays level `number` (a fresh level scene) and waits for its first frames.
    void PlayLevel(int32_t number) {
        game::LevelChoice::PlayOnNextLoad(number);
        director().ReloadScene(game::SceneID::Gameplay);
        ASSERT_TRUE(StepUntilNewLevel());
        Step(2);
    }
    void OpenLevelSelect() {
        ASSERT_TRUE(
            engine::EventSystem::ClickByPath(world(), content::LevelScreenTaps::LEVELS).ok());
        for (int i = 0; i < 10 && !world().Find(content::LevelSelectTaps::CLOSE); ++i) Step();
        Step();
    }
    void ShowAnAd() {
        world().FindObjectOfType<game::HouseAd>(true)->Present({}, [](bool) {});
        Step();
    }
    // Plays level `n` from its warm-up (the level scene loaded again).
    void AtLevel(int32_t n) {
        game::Profile::Instance()->SetLevelNumber(n);
        director().ReloadScene(game::SceneID::Gameplay);
        ASSERT_TRUE(StepUntilNewLevel());
        Step();
    }
    void OpenMissions() {
        AtLevel(4);
        ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::MissionsTaps::OPEN).ok());
        Step();
    }
    // Every mission of the day done, then the menu open.
    void CompleteMissions() {
        AtLevel(4);
        for (const game::Mission& m : game::Achievement::Instance->data.dailyMissions)
            game::PostAchievement(nullptr, m.achievement.id.c_str(), m.require);
        Step();
        ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::MissionsTaps::OPEN).ok());
        Step();
    }
    // The win that brings the player to the prompt's level.
    void ReachTheRatingLevel() {
        (void)prefs().DeleteKey(game::Rate::RATE_SHOWED_KEY);  // an earlier row may have rated
        AtLevel(content::RATE_AT_LEVEL - 1);
        Win();
        StepSeconds(content::RATE_PROMPT_DELAY + 0.5);
    }
    void Tap(const char* path) {
        ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), path).ok());
    }
    void OpenSettings() {
        Tap(content::SettingsTaps::GEAR);
        Step(2);
    }
    // A level won with its key, then NEXT: the room opens over the next level.
    void EnterChestRoom() {
        game::Key::Holding = true;
        Win();
        Tap(content::WinPanelTaps::NEXT);
        ASSERT_TRUE(StepUntilNewLevel());
        Step(3);
    }
    // The key spent on a chest: the key-for-video and close buttons come up.
    void OpenAChest() {
        EnterChestRoom();
        Tap(content::ChestRoomTaps::CHESTS[0]);
    }
    // Asks for a scene over the level as its opener does, and waits until it is up.
    void Open(game::SceneID scene) {
        director().OpenScene(scene);
        StepSeconds(2);
    }
    void OpenShop(bool secondPage) {
        game::Profile::Instance()->SetCoins(1000);
        // Whatever an earlier tap bought, the shop opens on the first page.
        game::OutfitItem::Instance()->SetCurrent("classic");
        ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::ShopButtonTaps::OPEN).ok());
        StepSeconds(2);
        if (secondPage) {
            ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::ShopTaps::NEXT).ok());
            StepSeconds(1);
        }
    }
};

std::vector<std::string_view> Chests() {
    std::vector<std::string_view> paths;
    for (const char* p : content::ChestRoomTaps::CHESTS) paths.push_back(p);
    for (const char* p : content::ChestRoomTaps::VIDEOS) paths.push_back(p);
    return paths;
}

struct Screen {
    const char* name;  // as it registers its paths
    void (*reach)(TapPathsTest& game);
    std::vector<std::string_view> paths;
};

const Screen kScreens[] = {
    {"LevelScreen",
     [](TapPathsTest& game) { game.StartPlay(); },
     {content::LevelScreenTaps::SKIP, content::LevelScreenTaps::RESTART,
      content::LevelScreenTaps::UNDO}},
    {"LevelScreen", [](TapPathsTest&) {}, {content::LevelScreenTaps::LEVELS}},  // warm-up
    {"LevelScreen",  // in a level with a guide to hint at
     [](TapPathsTest& game) { game.PlayLevel(4); },
     {content::LevelScreenTaps::HINT}},
    {"LevelSelect",
     [](TapPathsTest& game) { game.OpenLevelSelect(); },
     {content::LevelSelectTaps::CLOSE, content::LevelSelectTaps::FIRST_LEVEL}},
    {"Warmup", [](TapPathsTest&) {}, {content::SettingsTaps::GEAR}},
    {"Settings",
     [](TapPathsTest& game) { game.OpenSettings(); },
     {content::SettingsTaps::SOUND, content::SettingsTaps::MUSIC, content::SettingsTaps::VIBRATION,
      content::SettingsTaps::CLOSE}},
    {"ChestRoom", [](TapPathsTest& game) { game.EnterChestRoom(); }, Chests()},
    {"ChestRoom",
     [](TapPathsTest& game) { game.OpenAChest(); },
     {content::ChestRoomTaps::MORE_KEY, content::ChestRoomTaps::CLOSE}},
    {"WinPanel",
     [](TapPathsTest& game) { game.Win(); },
     {content::WinPanelTaps::NEXT, content::WinPanelTaps::REPLAY}},
    {"HouseAd", [](TapPathsTest& game) { game.ShowAnAd(); }, {content::HouseAdTaps::CLOSE}},
    {"UpgradePanel",
     [](TapPathsTest& game) { game.AtLevel(4); },
     {content::UpgradePanelTaps::POWER, content::UpgradePanelTaps::SPEED,
      content::UpgradePanelTaps::STAR}},
    {"MissionButton", [](TapPathsTest& game) { game.AtLevel(4); }, {content::MissionsTaps::OPEN}},
    {"MissionsMenu",
     [](TapPathsTest& game) { game.OpenMissions(); },
     {content::MissionsTaps::CLOSE}},
    {"MissionClaims",
     [](TapPathsTest& game) { game.CompleteMissions(); },
     {content::MissionsTaps::CLAIM_1, content::MissionsTaps::CLAIM_2,
      content::MissionsTaps::CLAIM_3}},
    {"RatePrompt",
     [](TapPathsTest& game) { game.ReachTheRatingLevel(); },
     {content::RatePromptTaps::STAR_1, content::RatePromptTaps::STAR_2,
      content::RatePromptTaps::STAR_3, content::RatePromptTaps::STAR_4,
      content::RatePromptTaps::STAR_5, content::RatePromptTaps::RATE,
      content::RatePromptTaps::LATER}},
    {"ShopButton", [](TapPathsTest&) {}, {content::ShopButtonTaps::OPEN}},
    {"Shop",
     [](TapPathsTest& game) { game.OpenShop(false); },
     {content::ShopTaps::CLOSE, content::ShopTaps::RANDOM, content::ShopTaps::VIDEO,
      content::ShopTaps::NEXT, content::ShopTaps::FIRST_CELL, content::ShopTaps::LAST_CELL}},
    {"ShopSecondPage",
     [](TapPathsTest& game) { game.OpenShop(true); },
     {content::ShopTaps::PREVIOUS}},
    {"RewardSkin",
     [](TapPathsTest& game) { game.Open(game::SceneID::RewardSkin); },
     {content::RewardSkinTaps::CLAIM, content::RewardSkinTaps::SKIP}},
    {"RewardArena",
     [](TapPathsTest& game) { game.Open(game::SceneID::RewardArena); },
     {content::RewardArenaTaps::CLAIM, content::RewardArenaTaps::SKIP}},
    {"GameDebug",
     [](TapPathsTest& game) { game.ShowDebugOverlay(); },
     {content::DebugOverlayTaps::NEXT, content::DebugOverlayTaps::PREV}},
};

// The controls that change the scene or spend or pay coins: a quick second tap on one is
// ignored (game::AntiDoubleClick), so one tap is one reload, one purchase, one video.
const std::string_view kGuarded[] = {
    content::LevelScreenTaps::SKIP,   content::LevelScreenTaps::RESTART,
    content::WinPanelTaps::NEXT,      content::WinPanelTaps::REPLAY,
    content::ShopButtonTaps::OPEN,    content::ShopTaps::CLOSE,
    content::ShopTaps::RANDOM,        content::ShopTaps::VIDEO,
    content::RewardSkinTaps::CLAIM,   content::RewardSkinTaps::SKIP,
    content::RewardArenaTaps::CLAIM,  content::RewardArenaTaps::SKIP,
    content::LevelScreenTaps::HINT,   content::LevelScreenTaps::LEVELS,
    content::LevelSelectTaps::CLOSE,  content::LevelSelectTaps::FIRST_LEVEL,
    content::SettingsTaps::GEAR,      content::SettingsTaps::CLOSE,
    content::ChestRoomTaps::MORE_KEY, content::ChestRoomTaps::CLOSE,
    content::UpgradePanelTaps::POWER, content::UpgradePanelTaps::SPEED,
    content::UpgradePanelTaps::STAR,  content::RatePromptTaps::RATE,
};

TEST_F(TapPathsTest, EveryControlIsRegisteredReachedAndTapped) {
    for (const Screen& screen : kScreens) {
        for (std::string_view path : screen.paths) {
            SCOPED_TRACE(std::string(path));
            Restart();
            Boot();
            const auto& registered = content::TapPaths::Of(world());
            EXPECT_TRUE(std::any_of(registered.begin(), registered.end(),
                                    [&](const content::TapPath& t) {
                                        return t.path == path && t.screen == screen.name;
                                    }))
                << "not registered by " << screen.name;
            screen.reach(*this);
            engine::GameObject* control = world().Find(std::string(path));
            ASSERT_NE(control, nullptr) << "nothing active at the path";
            const engine::Button* button = control->GetComponent<engine::Button>();
            ASSERT_NE(button, nullptr) << "not a button";
            EXPECT_TRUE(button->IsInteractable());
            const std::vector<std::string_view> chests = Chests();  // a key or a video each
            const bool guarded =
                std::find(std::begin(kGuarded), std::end(kGuarded), path) != std::end(kGuarded) ||
                std::find(chests.begin(), chests.end(), path) != chests.end();
            EXPECT_EQ(control->GetComponent<game::AntiDoubleClick>() != nullptr, guarded)
                << (guarded ? "changes the scene or spends coins but takes a double tap"
                            : "guarded against double taps, but taps on it are meant to count");
            const engine::Status tapped = engine::EventSystem::ClickByPath(world(), path.data());
            EXPECT_TRUE(tapped.ok()) << tapped.message();
        }
    }
}

TEST_F(TapPathsTest, EveryRegisteredPathHasARowInTheTable) {
    Boot();
    for (const content::TapPath& tap : content::TapPaths::Of(world())) {
        const bool listed = std::any_of(std::begin(kScreens), std::end(kScreens), [&](auto& s) {
            return tap.screen == s.name &&
                   std::find(s.paths.begin(), s.paths.end(), tap.path) != s.paths.end();
        });
        EXPECT_TRUE(listed) << tap.screen << " registers " << tap.path
                            << ": add it to kScreens, with the way to its screen";
    }
}

}  // namespace
