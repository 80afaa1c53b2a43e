// The publisher's bridge: NativeCallback's result codes, the level skip and the win
// panel's interstitial, on the real game (headless).
#include <gtest/gtest.h>

#include <vector>

#include "content/screens/level_screen.h"
#include "content/screens/platform_overlays.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "game/core/profile.h"
#include "game/services/native_callback.h"
#include "game/services/tarn_sdk.h"
#include "game/services/winmen.h"
#include "game/ui/house_ad.h"
#include "support/boot_fixture.h"

namespace {

using testing_support::BootFixture;

class PublisherTest : public BootFixture {
  protected:
    engine::PlatformServices& services() { return engine::PlatformServices::Get(world()); }
    int32_t Level() { return game::Profile::Instance()->LevelNumber(); }
};

TEST_F(PublisherTest, OnResultCallsTheListenerForKnownCodesOnly) {
    struct Case {
        int32_t code;
        bool listened;  // the listener hears it
    };
    // Codes 0 to 4 match the values of Tarn::AdState and reach the listener as such; 7 matches
    // none and is dropped.
    const Case cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, true}, {7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        game::NativeCallback cb(world().mainQueue());
        std::vector<Tarn::AdState> heard;
        cb.setListener([&](Tarn::AdState s) { heard.push_back(s); });
        testing::internal::CaptureStdout();
        cb.onResult(c.code);
        const std::string out = testing::internal::GetCapturedStdout();
        // The line is written for 7 as well: with a listener set, an unknown code is still
        // printed, just not passed on.
        EXPECT_EQ(out, ">>>>>>>>>>>>>>>>>>" + std::to_string(c.code) + "\n");
        if (c.listened)
            EXPECT_EQ(heard, std::vector<Tarn::AdState>{static_cast<Tarn::AdState>(c.code)});
        else
            EXPECT_TRUE(heard.empty());
    }
    game::NativeCallback silent(world().mainQueue());
    testing::internal::CaptureStdout();
    silent.onResult(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no listener: nothing is written";
}

// The Java side answers on its own thread; the listener hears it on the main thread, at
// the next frame.
TEST_F(PublisherTest, ResultsFromTheJavaSideReachTheMainThread) {
    Boot();
    // Shared, because the bridge is handed the callback as a Java object, unlike the callbacks on
    // the stack that the test before calls directly.
    auto cb = std::make_shared<game::NativeCallback>(world().mainQueue());
    int heard = 0, offMain = 0;
    cb->setListener([&](Tarn::AdState) {
        heard++;
        if (!world().IsMainThread()) offMain++;
    });
    ASSERT_TRUE(services().bridge().Call(cb, "onResult", {int32_t{1}}).ok());
    // Checked before any frame runs: the call has returned, but the result is still waiting for
    // the main thread.
    EXPECT_EQ(heard, 0);
    Step();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(offMain, 0);
}

TEST_F(PublisherTest, AWatchedSkipVideoRaisesTheLevelAndReloads) {
    Boot();
    ASSERT_EQ(Level(), 1);
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::LevelScreenTaps::SKIP).ok());
    Step();
    game::HouseAd& ad = *world().FindObjectOfType<game::HouseAd>(true);
    ASSERT_TRUE(ad.showing());
    StepSeconds(5.1);
    ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::HouseAdTaps::CLOSE).ok());
    Step(2);  // SUCC on the SDK's thread, then on the main thread
    EXPECT_EQ(Level(), 1) << "the level rises 0.1 s after SUCC, not at once";
    ASSERT_TRUE(StepUntilNewLevel(20));
    EXPECT_EQ(Level(), 2);
    // The profile's number and the level being played are separate values, so this shows that the
    // new level was really loaded and not just counted.
    EXPECT_EQ(gameplay().playedLevelNumber(), 2);
    EXPECT_EQ(gameplay().State(), game::Gameplay::GameState::WarmUp) << "a skip is no win";
}

TEST_F(PublisherTest, OnlySuccSkipsAndEachSuccSkipsOnce) {
    Boot();
    // The listener Skip hands to the SDK, caught by a stand-in for the Java class.
    std::vector<engine::JavaRef> proxies;
    // Registered under the SDK's own class name after the boot, so the showVideo call made by Skip
    // lands in the lambda below. No ad is shown, and the test decides which results come back and
    // when.
    engine::JavaClass fake;
    fake.name = engine::PublisherSdk::CLASS;
    fake.staticMethods["showVideo"] =
        [&](const engine::JavaArgs& args) -> engine::Result<engine::JavaValue> {
        proxies.push_back(std::get<engine::JavaRef>(args.at(0)));
        return engine::JavaValue{};
    };
    services().bridge().RegisterClass(fake);
    gameplay().Skip();
    ASSERT_EQ(proxies.size(), 1u);
    // Skip passes a NativeCallback as its listener, so the cast holds. Its onResult is called
    // directly here, on the test's own thread, so the listener hears each code during the call.
    auto& cb = static_cast<game::NativeCallback&>(*proxies[0]);
    for (int32_t code : {0, 2, 3, 4}) cb.onResult(code);
    // Well past the 0.1 s a skip takes, so a level wrongly raised by one of these codes would show
    // by now.
    StepSeconds(0.5);
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(gameplay().skipsDone(), 0);

    cb.onResult(1);
    cb.onResult(1);
    StepSeconds(0.2);
    // The level goes from 1 to 3, one step for each result.
    EXPECT_EQ(Level(), 3) << "two SUCC within 0.1 s start two routines, each raises once";
}

TEST_F(PublisherTest, AMissingJavaClassIsLoggedAndDoesNothing) {
    Boot();
    services().bridge().UnregisterClass(engine::PublisherSdk::CLASS);
    gameplay().Skip();
    // The wait is ten times the skip's delay of 0.1 s, so the unchanged level below means that no
    // skip was started.
    StepSeconds(1);
    EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Error, "com.tarn.mini_game.JSBridge"));
    EXPECT_EQ(Level(), 1);
}

TEST_F(PublisherTest, TheWinPanelAsksForOneInterstitialPerShowing) {
    Boot();
    engine::GameObject* panel = gameplay().winPanel.Get();
    ASSERT_NE(panel, nullptr);
    // The publisher counts calls by name and may have no entry before the first one, so a missing
    // entry reads as zero.
    auto interCalls = [&] {
        auto it = services().publisher().calls().find("showInter");
        return it == services().publisher().calls().end() ? 0 : it->second;
    };
    panel->SetActive(true);
    // Several frames with the panel open still give one call, so the request belongs to the
    // showing and not to the frame.
    Step(5);
    EXPECT_EQ(interCalls(), 1);
    // Hiding the panel ends the showing; the next activation counts as a new one and brings the
    // total to 2.
    panel->SetActive(false);
    Step();
    panel->SetActive(true);
    Step(3);
    EXPECT_EQ(interCalls(), 2);
}

// The banner strip: at the foot of the screen, as tall as the loading overlay's strip
// (100 canvas units, the screen being the 1080 x 1920 reference), while one is asked for.
// Screen points count from the bottom.
TEST_F(PublisherTest, TheBannerStripSitsAtTheScreensFootWhileShown) {
    Boot();
    // Casts at x = 540, the middle of the 1080 wide screen, and looks at what is hit there.
    // Hitting nothing, or a graphic with another name, counts as no strip.
    auto strip = [&](float y) {
        const engine::Graphic* hit = engine::UiSystem::Raycast(world(), {540, y});
        return hit && hit->gameObject().name() == "Strip";
    };
    EXPECT_FALSE(strip(20));
    Tarn::Sdk::showBanner();
    Step();
    EXPECT_TRUE(strip(1));
    // 99 and 101 lie one unit to either side of the strip's upper edge at 100, so they pin its
    // height, while 1 shows that it starts at the foot.
    EXPECT_TRUE(strip(99));
    EXPECT_FALSE(strip(101));
    EXPECT_TRUE(services().publisher().bannerVisible());
    Tarn::Sdk::hideBanner();
    Step();
    EXPECT_FALSE(strip(20));
}

}  // namespace
