// The Hint button: the guide free in the first levels, after a rewarded video in the
// others (and remembered for the level), nothing without a video, and a guide shown
// during play going with the next wall.
#include "game/level/level_hint.h"

#include "content/screens/level_screen.h"
#include "content/screens/platform_overlays.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/simulated_ad_network.h"
#include "engine/ui/event_system.h"
#include "game/core/level_progress.h"
#include "game/level/draw_guide.h"
#include "game/services/ads.h"
#include "game/ui/house_ad.h"
#include "support/level_screen_fixture.h"

using namespace game;
using testing_support::LevelScreenFixture;

namespace {

class LevelHintTest : public LevelScreenFixture {
  protected:
    // The network fills every load after 0.1 s (or never); a video counts down 0.5 s.
    void BootWithAds(int32_t level, float fillRate = 1) {
        engine::AdNetworkSettings s;
        s.initLatency = 0.05f;
        s.loadLatency = 0.1f;
        s.fillRate = fillRate;
        s.rewardedSeconds = 0.5f;
        engine::PlatformServices::Get(world()).ConfigureAds(s, 7);
        (void)prefs().SetString(Ads::COUNTRY_CODE_KEY, "de");
        BootAt(level);
        ASSERT_TRUE(StepUntil([] { return Ads::Instance()->initialized; }));
        if (fillRate > 0) {
            ASSERT_TRUE(StepUntil([] { return Ads::Instance()->RewardAvailble(); }));
        }
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) Step();
        return done();
    }
    LevelHint& hint() { return *world().FindObjectOfType<LevelHint>(); }
    DrawGuide& guide() { return *hint().guide(); }
    bool GuideShown() { return guide().gameObject().activeInHierarchy(); }
    void TapHint() {
        ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::LevelScreenTaps::HINT).ok());
    }
    HouseAd& houseAd() { return *world().FindObjectOfType<HouseAd>(true); }
    void WatchAndClose() {
        ASSERT_TRUE(StepUntil([&] { return houseAd().showing(); }));
        ASSERT_TRUE(StepUntil([&] { return houseAd().remaining() <= 0; }));
        ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::HouseAdTaps::CLOSE).ok());
        ASSERT_TRUE(StepUntil([&] { return !houseAd().showing(); }));
        Step(2);
    }
    const std::string& Id() { return gameplay().level()->levelId; }
};

TEST_F(LevelHintTest, TheFirstLevelsShowTheGuideWithoutAsking) {
    BootWithAds(3);
    ASSERT_NE(hint().guide(), nullptr);
    EXPECT_TRUE(GuideShown());
    EXPECT_TRUE(guide().demonstrating());
    EXPECT_FALSE(Shown("LevelCanvas/Hint/Video")) << "free: no video mark";
    gameplay().Play();
    Step();
    EXPECT_FALSE(guide().demonstrating()) << "play's start ends it";
    TapHint();
    Step();
    EXPECT_TRUE(guide().demonstrating()) << "the button shows it again";
    EXPECT_FALSE(houseAd().showing());
    EXPECT_EQ(Ads::Instance()->rewardedStats.shown, 0);
    EXPECT_FALSE(hint().used()) << "the tutorial's guide is no bought hint";
}

TEST_F(LevelHintTest, AWatchedVideoShowsTheGuideAndTheLevelRemembersIt) {
    BootWithAds(4);
    ASSERT_NE(hint().guide(), nullptr) << "level 4's guide is its solution's first stroke";
    EXPECT_FALSE(GuideShown());
    EXPECT_TRUE(Shown("LevelCanvas/Hint/Video"));
    TapHint();
    Step();
    EXPECT_FALSE(GuideShown()) << "not before the video";
    WatchAndClose();
    EXPECT_TRUE(GuideShown());
    EXPECT_TRUE(guide().demonstrating());
    EXPECT_TRUE(hint().used());
    EXPECT_EQ(hint().videosWatched(), 1);
    EXPECT_FALSE(Shown("LevelCanvas/Hint/Video"));
    EXPECT_TRUE(LevelProgress::Instance()->HintUsed(Id()));

    // The guide shown in play goes when the player starts the next wall.
    gameplay().Play();
    Step(61);   // past the first tap's double-tap guard (game time stood still in the video)
    TapHint();  // free now: no second video
    Step();
    EXPECT_TRUE(guide().demonstrating());
    EXPECT_EQ(Ads::Instance()->rewardedStats.shown, 1);
    Stroke(-3, 3);
    EXPECT_FALSE(guide().demonstrating());

    // Another run of the same level: the guide shows at once, with no video.
    Restart();
    BootWithAds(4);
    EXPECT_TRUE(GuideShown());
    EXPECT_TRUE(hint().used());
    EXPECT_FALSE(Shown("LevelCanvas/Hint/Video"));
}

TEST_F(LevelHintTest, WithoutAVideoNothingIsShownOrRemembered) {
    BootWithAds(4, /*fillRate=*/0);
    TapHint();
    Step(30);
    EXPECT_FALSE(GuideShown());
    EXPECT_FALSE(hint().used());
    EXPECT_EQ(hint().refusals(), 1);
    EXPECT_FALSE(LevelProgress::Instance()->HintUsed(Id()));
    EXPECT_TRUE(Shown(content::LevelScreenTaps::HINT)) << "the button stays for another try";
}

TEST_F(LevelHintTest, ALevelWithoutAGuideHasNoHintButton) {
    BootWithAds(1);  // the ants win it on their own: no solution, no guide
    EXPECT_EQ(hint().guide(), nullptr);
    EXPECT_FALSE(Shown(content::LevelScreenTaps::HINT));
}

}  // namespace
