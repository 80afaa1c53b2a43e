// Screenshots of the level screen (warm-up, play, win) drawn by the real renderer under
// a display, at the portrait reference's half and full size and in a narrow window.
// Each fails when the frame is blank or when one of the screen's main widgets draws
// nothing where it stands or is cut off (support/screenshot_fixture.h).
#include "game/level/fever.h"
#include "support/screenshot_fixture.h"

using namespace game;
using testing_support::Size;
using testing_support::Widget;

namespace {

class ScreensTest : public testing_support::ScreenshotFixture {
  protected:
    void SetUp() override {
        ScreenshotFixture::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) BootAndDraw();
    }
};

const std::vector<Widget> kTopBar = {
    {"HudCanvas/Counters/Coins"},
    {"HudCanvas/Counters/Gems"},
    {"HudCanvas/LevelBar"},
};

TEST_P(ScreensTest, WarmUp) {
    StepSeconds(1);
    const engine::Image shot = Shot();
    Keep(shot, "warmup");
    ExpectNotBlank(shot);
    ExpectWidgets(shot, kTopBar);
    ExpectWidgets(shot, {{"LevelCanvas/Warmup/Caption", 0.1f}, {"LevelCanvas/Warmup/Tutorial"}});
}

TEST_P(ScreensTest, Play) {
    gameplay().Play();
    Fever::Instance->ChangeAmount(0.6f);
    StepSeconds(1);
    const engine::Image shot = Shot();
    Keep(shot, "play");
    ExpectNotBlank(shot);
    ExpectWidgets(shot, kTopBar);
    ExpectWidgets(shot, {{"LevelCanvas/Fever/Gauge"}});
    EXPECT_EQ(world().Find("LevelCanvas/Warmup/Caption"), nullptr);
    EXPECT_EQ(world().Find("LevelCanvas/Warmup/Tutorial"), nullptr);

    // A fever: the full gauge glows, the banner shows, the screen's edges warm up.
    Fever::Instance->ChangeAmount(1);
    StepSeconds(1.5);
    ASSERT_TRUE(Fever::IsFevering());
    for (int i = 0; i < 60 && Fever::GlowAlpha() < 0.9f; ++i) Step();  // the top of the pulse
    Step();  // the gauge draws the alpha its frame began with
    const engine::Image fever = Shot();
    Keep(fever, "play_fever");
    ExpectWidgets(fever, {{"LevelCanvas/Fever/Banner", 0.1f},
                          {"LevelCanvas/FeverTint/Top", 0.05f},
                          {"LevelCanvas/Fever/Gauge/Glow", 0.05f, false}});
}

TEST_P(ScreensTest, Win) {
    gameplay().Play();
    Step();
    gameplay().ChangeState(Gameplay::GameState::End);
    StepSeconds(3);
    const engine::Image shot = Shot();
    Keep(shot, "win");
    ExpectNotBlank(shot);
    ExpectWidgets(shot, kTopBar);
    ExpectWidgets(shot, {{"WinPanel/Card"},
                         {"WinPanel/Card/Title", 0.1f},
                         {"WinPanel/Card/Reward"},
                         {"WinPanel/Next"},
                         {"WinPanel/Replay"}});
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensTest,
                         testing::Values(Size{540, 960}, Size{1080, 1920}, Size{300, 900}),
                         testing_support::SizeName);

}  // namespace
