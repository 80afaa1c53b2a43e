// Screenshots of the level screen (warm-up, play, win, the skip control) and the
// platform's overlays (a rewarded ad, a toast, the banner) drawn by the real renderer
// under a display, at the portrait reference's half and full size and in a narrow window.
// Each fails when the frame is blank or when one of the screen's main widgets draws
// nothing where it stands or is cut off (support/screenshot_fixture.h).
#include "content/level_builder.h"
#include "content/screens/level_screen.h"
#include "content/screens/level_select.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/core/level_progress.h"
#include "game/core/profile.h"
#include "game/level/fever.h"
#include "game/services/ads.h"
#include "game/services/brisko_utils.h"
#include "game/services/tarn_sdk.h"
#include "game/ui/win_stars.h"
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

// The win panel with one, two and three stars earned: the earned slots are gold, the
// others stay empty.
TEST_P(ScreensTest, WinStars) {
    gameplay().Play();
    Step();
    gameplay().ChangeState(Gameplay::GameState::End);
    for (int32_t stars = 1; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        world().FindObjectOfType<WinStars>()->Fill(stars);
        StepSeconds(2);
        const engine::Image shot = Shot();
        Keep(shot, "win_" + std::to_string(stars) + "star");
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string fill = "WinPanel/Card/Star " + std::to_string(slot) + "/Fill";
            if (slot <= stars)
                ExpectWidgets(shot, {{fill, 0.3f}});
            else
                EXPECT_EQ(world().Find(fill), nullptr) << fill << " is shown";
        }
        ExpectWidgets(shot, {{"WinPanel/Card/Star " + std::to_string(stars), 0.3f}});
    }
}

// The level select of a player at level 8 with some stars won.
TEST_P(ScreensTest, LevelSelect) {
    Profile::Instance()->SetLevelNumber(8);
    for (int n = 1; n <= 7; ++n)
        LevelProgress::Instance()->RecordStars(content::Levels()[n - 1].id, 1 + n % 3);
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::LevelScreenTaps::LEVELS).ok());
    for (int i = 0; i < 10 && !world().Find(content::LevelSelectTaps::CLOSE); ++i) Step();
    StepSeconds(0.5);
    const engine::Image shot = Shot();
    Keep(shot, "level_select");
    ExpectNotBlank(shot);
    ExpectWidgets(shot, {{"LevelSelect/Header/Title", 0.1f},
                         {"LevelSelect/Header/Stars"},
                         {content::LevelSelectTaps::CLOSE},
                         {content::LevelSelectTaps::Level(8), 0.3f},
                         {content::LevelSelectTaps::Level(9), 0.3f}});
}

// The skip control at the top right, beside the caption: it draws, and leaves room for
// the caption of a three-digit level.
TEST_P(ScreensTest, SkipButton) {
    StepSeconds(1);
    engine::GameObject* caption = world().Find("LevelCanvas/Warmup/Caption");
    ASSERT_NE(caption, nullptr);
    engine::Text& text = *caption->GetComponent<engine::Text>();
    text.text = "LEVEL 100";
    Step();
    const engine::Image shot = Shot();
    Keep(shot, "skip");
    ExpectWidgets(shot, {{"LevelCanvas/Skip"}, {"LevelCanvas/Skip/Label", 0.05f}});
    const float scale = world().Find("LevelCanvas")->GetComponent<engine::Canvas>()->scaleFactor();
    const engine::UiRect words = engine::RectTransform::Of(*caption).GetWorldRect();
    const float captionRight = words.x + words.width / 2 + text.preferredWidth() * scale / 2;
    const engine::UiRect skip =
        engine::RectTransform::Of(*world().Find("LevelCanvas/Skip")).GetWorldRect();
    EXPECT_LT(captionRight, skip.x) << "the caption runs under the skip control";
    const engine::UiRect bar =
        engine::RectTransform::Of(*world().Find("HudCanvas/LevelBar")).GetWorldRect();
    EXPECT_LT(skip.yMax(), bar.y) << "the skip control covers the chapter bar";
}

// A rewarded video through the ad network: the house ad covers the level with its card,
// the countdown, and at the top right the close control (the seconds, then "X").
TEST_P(ScreensTest, RewardedAd) {
    engine::AdNetworkSettings ads;
    ads.fillRate = 1;
    ads.initLatency = 0.1f;
    ads.loadLatency = 0.2f;
    engine::PlatformServices::Get(world()).ConfigureAds(ads, 3);
    Ads& network = *Ads::Instance();
    for (int i = 0; i < 300 && !network.RewardAvailble(); ++i) Step();
    ASSERT_TRUE(network.RewardAvailble());
    network.ShowRewardedAd([](bool) {}, "coin_in_shop");
    StepSeconds(1.5);
    const engine::Image shot = Shot();
    Keep(shot, "rewarded_ad");
    ExpectNotBlank(shot);
    ExpectWidgets(shot, {{"HouseAd/Ad/Card"},
                         {"HouseAd/Ad/Card/Art"},
                         {"HouseAd/Ad/Card/Title", 0.1f},
                         {"HouseAd/Ad/Card/Countdown", 0.05f},
                         {"HouseAd/Ad/Close"},
                         {"HouseAd/Ad/Kind", 0.05f}});
    // Nothing of the level shows through: the top bar is covered.
    EXPECT_NE(Shot().At(width_ / 2, height_ / 20).r, 255);
    StepSeconds(4);
    Keep(Shot(), "rewarded_ad_done");
}

// A toast: the dark chip at the bottom centre, its text inside it.
TEST_P(ScreensTest, Toast) {
    StepSeconds(1);
    Brisko::Utils::Toast("No AD available");
    StepSeconds(0.5);
    const engine::Image shot = Shot();
    Keep(shot, "toast");
    ExpectWidgets(shot, {{"ToastLayer/Chip"}, {"ToastLayer/Chip/Text", 0.05f}});
    engine::GameObject* chip = world().Find("ToastLayer/Chip");
    const engine::UiRect r = engine::RectTransform::Of(*chip).GetWorldRect();
    EXPECT_NEAR(r.x + r.width / 2, width_ / 2.0f, 1.0f) << "centred";
    EXPECT_LT(r.yMax(), height_ * 0.3f) << "near the bottom";
    const engine::UiRect hint =
        engine::RectTransform::Of(*world().Find("LevelCanvas/Warmup/Tutorial")).GetWorldRect();
    EXPECT_LE(r.yMax(), hint.y + 1) << "the toast covers the level's hint";
    const engine::Text& text = *world().Find("ToastLayer/Chip/Text")->GetComponent<engine::Text>();
    const float scale = world().Find("ToastLayer")->GetComponent<engine::Canvas>()->scaleFactor();
    EXPECT_LT(text.preferredWidth() * scale, r.width) << "the text fits the chip";
}

// The publisher's banner across the screen's foot.
TEST_P(ScreensTest, Banner) {
    StepSeconds(1);
    Tarn::Sdk::showBanner();
    Step();
    const engine::Image shot = Shot();
    Keep(shot, "banner");
    ExpectWidgets(shot, {{"BannerStrip/Strip"}, {"BannerStrip/Strip/Text", 0.05f}});
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensTest,
                         testing::Values(Size{540, 960}, Size{1080, 1920}, Size{300, 900}),
                         testing_support::SizeName);

}  // namespace
