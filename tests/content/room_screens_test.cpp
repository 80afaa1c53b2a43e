// Screenshots of the chest room (as it comes up, and after openings) and the settings
// screen, at the portrait reference's half and full size and in a narrow window. Each
// fails when the frame is blank or one of the screen's main widgets draws nothing where
// it stands or is cut off (support/screenshot_fixture.h).
#include "content/screens/chest_room_screen.h"
#include "content/screens/settings_screen.h"
#include "content/screens/win_panel.h"
#include "engine/ui/event_system.h"
#include "game/level/key.h"
#include "game/services/brisko_utils.h"
#include "support/screenshot_fixture.h"

using namespace game;
using testing_support::Size;

namespace {

class RoomScreensTest : public testing_support::ScreenshotFixture {
  protected:
    void SetUp() override {
        ScreenshotFixture::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) BootAndDraw();
    }
};

// The chest room as it comes up over the next level, then after three openings (a key,
// a key for a video, a video on a chest).
TEST_P(RoomScreensTest, ChestRoom) {
    Key::Holding = true;
    gameplay().ChangeState(Gameplay::GameState::End);
    Step();
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::WinPanelTaps::NEXT).ok());
    ASSERT_TRUE(StepUntilNewLevel());
    StepSeconds(1);
    const engine::Image shot = Shot();
    Keep(shot, "chest_room");
    ExpectNotBlank(shot);
    ExpectWidgets(shot, {{"ChestRoom/Header/Title", 0.1f},
                         {"ChestRoom/Header/Coins"},
                         {"ChestRoom/Header/KeySlot/Key"},
                         {"ChestRoom/Showcase/Ribbon"},
                         {"ChestRoom/Showcase/Coins"},
                         {"ChestRoom/Chests/Chest 1/Chest"},
                         {"ChestRoom/Chests/Chest 9/Video"},
                         {"ChestRoom/Buttons/Guide", 0.05f}});

    Brisko::Utils::mobileBuild = false;  // videos grant at once
    for (const char* tap : {content::ChestRoomTaps::CHESTS[0], content::ChestRoomTaps::MORE_KEY,
                            content::ChestRoomTaps::CHESTS[4], content::ChestRoomTaps::VIDEOS[8]})
        ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), tap).ok()) << tap;
    StepSeconds(0.5);
    const engine::Image opened = Shot();
    Keep(opened, "chest_room_opened");
    ExpectWidgets(opened, {{"ChestRoom/Chests/Chest 1/Coins"},
                           {"ChestRoom/Chests/Chest 5/Coins"},
                           {"ChestRoom/Chests/Chest 9/Coins"},
                           {"ChestRoom/Buttons/Close"}});
}

TEST_P(RoomScreensTest, Settings) {
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::SettingsTaps::GEAR).ok());
    StepSeconds(0.5);
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::SettingsTaps::MUSIC).ok());
    const engine::Image shot = Shot();
    Keep(shot, "settings");
    ExpectNotBlank(shot);
    ExpectWidgets(shot, {{"Settings/Card"},
                         {"Settings/Card/Title", 0.1f},
                         {"Settings/Card/Sound/Switch/On"},
                         {"Settings/Card/Music/Switch/Off"},
                         {"Settings/Card/Vibration/Badge"},
                         {"Settings/Card/Close"}});
}

INSTANTIATE_TEST_SUITE_P(Sizes, RoomScreensTest,
                         testing::Values(Size{540, 960}, Size{1080, 1920}, Size{300, 900}),
                         testing_support::SizeName);

}  // namespace
