// The rewarded-video contract and the interstitial rules of Ads, on the real game
// (headless) with the simulated network on manual threads.
#include "game/services/ads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "content/screens/platform_overlays.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/simulated_ad_network.h"
#include "engine/storage/asset_store.h"
#include "engine/temp_folder.h"
#include "engine/ui/event_system.h"
#include "game/core/loading_panel.h"
#include "game/core/profile.h"
#include "game/services/brisko_utils.h"
#include "game/ui/house_ad.h"
#include "support/boot_fixture.h"

namespace {

using game::Ads;
using testing_support::BootFixture;

class AdsTest : public BootFixture {
  protected:
    // Every load fills after 0.1 s; a video counts down 0.5 s, an interstitial 0.3 s.
    void BootWithAds(float fillRate = 1, float showFailureRate = 0) {
        engine::AdNetworkSettings s;
        s.initLatency = 0.05f;
        s.loadLatency = 0.1f;
        s.fillRate = fillRate;
        s.showFailureRate = showFailureRate;
        s.rewardedSeconds = 0.5f;
        s.interstitialSeconds = 0.3f;
        services().ConfigureAds(s, 7);
        (void)prefs().SetString(Ads::COUNTRY_CODE_KEY, "de");
        Boot();
        ASSERT_TRUE(StepUntil([&] { return ads().initialized; }));
        ASSERT_TRUE(StepUntil([&] { return ads().RewardAvailble(); }));
    }
    engine::PlatformServices& services() { return engine::PlatformServices::Get(world()); }
    Ads& ads() { return *Ads::Instance(); }
    game::HouseAd& houseAd() { return *world().FindObjectOfType<game::HouseAd>(true); }
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Lets the countdown run out, then closes the ad as the player would.
    void WatchAndClose() {
        ASSERT_TRUE(StepUntil([&] { return houseAd().showing(); }));
        ASSERT_TRUE(StepUntil([&] { return houseAd().remaining() <= 0; }));
        ASSERT_TRUE(engine::EventSystem::ClickByPath(world(), content::HouseAdTaps::CLOSE).ok());
    }
    bool Toasted(const std::string& text) {
        for (const std::string& t : services().toasts().shown())
            if (t == text) return true;
        return false;
    }
    bool Recorded(const std::string& event) {
        for (const auto& e : services().analytics().events())
            if (e.name == event) return true;
        return false;
    }

    struct Calls {
        std::vector<bool> values;
        int offMain = 0;
    };
    Ads::Callback Into(Calls& calls) {
        return [this, &calls](bool v) {
            if (!world().IsMainThread()) calls.offMain++;
            calls.values.push_back(v);
        };
    }
};

TEST_F(AdsTest, AWatchedVideoGrantsOnceThroughThePollAndHidesTheOverlay) {
    BootWithAds();
    Calls calls;
    director().ShowLoading(10, true);
    ads().ShowRewardedAd(Into(calls), "coin_in_shop");
    EXPECT_TRUE(calls.values.empty()) << "a shown video answers through the poll, not the call";
    EXPECT_EQ(ads().rewardState(), Ads::AdsState::Showing);
    WatchAndClose();
    EXPECT_TRUE(calls.values.empty());
    // The close is reported by the SDK thread at the next frame start; the first physics
    // step after it delivers.
    ASSERT_TRUE(StepUntil([&] { return !calls.values.empty(); }, 5));
    EXPECT_EQ(calls.values, std::vector<bool>{true});
    EXPECT_EQ(calls.offMain, 0);
    EXPECT_EQ(ads().rewardState(), Ads::AdsState::None);
    EXPECT_EQ(director().loadingPanel->CurrentState(), game::LoadingPanel::State::Fading);
    Step(30);
    EXPECT_EQ(calls.values.size(), 1u) << "at most one callback per call";
}

// Notes what the game hears of the application's pauses.
class PauseProbe : public engine::Component {
  public:
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

// As behind a phone's full-screen ad, the game stands still while the house ad is up: the
// level cannot be played on (nor won) under a video.
TEST_F(AdsTest, TheGameIsPausedWhileAnAdCoversIt) {
    BootWithAds();
    PauseProbe& probe = engine::GameObject::Create("Probe").AddComponent<PauseProbe>();
    ads().ShowRewardedAd(nullptr, "coin_in_shop");
    ASSERT_TRUE(StepUntil([&] { return houseAd().showing(); }));
    const double paused = world().time().time;
    StepSeconds(2);
    EXPECT_EQ(world().time().time, paused) << "game time stands still behind the ad";
    EXPECT_EQ(probe.heard, std::vector<bool>{true});
    WatchAndClose();
    Step(2);
    EXPECT_GT(world().time().time, paused);
    EXPECT_EQ(world().time().timeScale, 1.0f);
    EXPECT_EQ(probe.heard, (std::vector<bool>{true, false}));
}

TEST_F(AdsTest, AVideoThatFailsToShowStillGrants) {
    BootWithAds(1, /*showFailureRate=*/1);
    Calls calls;
    ads().ShowRewardedAd(Into(calls), "open_chest");
    EXPECT_TRUE(calls.values.empty());
    ASSERT_TRUE(StepUntil([&] { return !calls.values.empty(); }, 10));
    EXPECT_EQ(calls.values, std::vector<bool>{true});
    EXPECT_FALSE(houseAd().showing());
}

TEST_F(AdsTest, WithNoVideoTheAnswerIsFalseAtOnceWithTheToastAndANewLoad) {
    BootWithAds();
    Calls first;
    ads().ShowRewardedAd(Into(first), "");
    WatchAndClose();
    ASSERT_TRUE(StepUntil([&] { return !first.values.empty(); }));

    // The video has been used up: the next offer fails once while the next one loads.
    Calls second;
    ads().ShowRewardedAd(Into(second), "more_key");
    EXPECT_EQ(second.values, std::vector<bool>{false}) << "false comes inside the call";
    EXPECT_TRUE(Recorded("attemp_request_reward"));
    EXPECT_FALSE(Toasted("No AD available")) << "the toast reaches the screen a frame later";
    Step();
    EXPECT_TRUE(Toasted("No AD available"));
    EXPECT_FALSE(ads().RewardAvailble());
    ASSERT_TRUE(StepUntil([&] { return ads().RewardAvailble(); }, 30)) << "a new video loads";

    Calls third;
    ads().ShowRewardedAd(Into(third), "");
    EXPECT_TRUE(third.values.empty());
    EXPECT_TRUE(houseAd().showing() || StepUntil([&] { return houseAd().showing(); }, 2));
    EXPECT_EQ(ads().rewardedStats.refused, 1);
    EXPECT_EQ(ads().rewardedStats.shown, 2);
}

TEST_F(AdsTest, OffThePhoneTheRewardIsGrantedInsideTheCall) {
    BootWithAds();
    Brisko::Utils::mobileBuild = false;
    Calls calls;
    ads().ShowRewardedAd(Into(calls), "");
    EXPECT_EQ(calls.values, std::vector<bool>{true});
    EXPECT_FALSE(houseAd().showing());
}

// The poll resets the channel before the callback runs, so a callback may show the next
// video at once; that video's own callback must still come.
TEST_F(AdsTest, ACallbackMayShowTheNextVideo) {
    BootWithAds();
    Calls outer, inner;
    ads().ShowRewardedAd(
        [&](bool v) {
            outer.values.push_back(v);
            ads().ShowRewardedAd(Into(inner), "");
        },
        "");
    ads().RequestRewardAd();  // the next video loads while this one plays
    WatchAndClose();
    ASSERT_TRUE(StepUntil([&] { return !outer.values.empty(); }, 5));
    EXPECT_TRUE(inner.values.empty()) << "the second video is showing, not refused";
    EXPECT_EQ(ads().rewardState(), Ads::AdsState::Showing);
    WatchAndClose();
    ASSERT_TRUE(StepUntil([&] { return !inner.values.empty(); }, 5));
    EXPECT_EQ(inner.values, std::vector<bool>{true});
    EXPECT_EQ(outer.values, std::vector<bool>{true});
}

TEST_F(AdsTest, InterstitialRules) {
    BootWithAds();
    struct Case {
        const char* name;
        bool vip;
        float sinceReference;
        bool reachable;
        bool shows;
        bool requests;  // a new request and its event when nothing is shown
    };
    const Case cases[] = {
        {"VIP", true, 100, true, false, false},
        {"34.9 s after the reference", false, 34.9f, true, false, false},
        {"35 s after the reference", false, 35.0f, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Profile::Instance()->SetVIP(c.vip);
        engine::Application::Get(world()).internetReachable = c.reachable;
        ads().InterstitialTime =
            static_cast<float>(world().time().realtimeSinceStartup) - c.sinceReference;
        Calls calls;
        ads().ShowInterstitial(Into(calls), "");
        if (c.shows) {
            EXPECT_TRUE(calls.values.empty());
            EXPECT_EQ(ads().interstitialState(), Ads::AdsState::Showing);
            WatchAndClose();
            ASSERT_TRUE(StepUntil([&] { return !calls.values.empty(); }, 5));
            EXPECT_EQ(calls.values, std::vector<bool>{true});
        } else {
            EXPECT_EQ(calls.values, std::vector<bool>{false});
        }
    }
    EXPECT_FALSE(Recorded("attemp_request_interstitial"));

    // The interstitial has been used up: a new one is requested only when online.
    game::Profile::Instance()->SetVIP(false);
    ads().InterstitialTime = -100;
    engine::Application::Get(world()).internetReachable = false;
    Calls offline;
    ads().ShowInterstitial(Into(offline), "");
    EXPECT_EQ(offline.values, std::vector<bool>{false});
    EXPECT_FALSE(Recorded("attemp_request_interstitial"));
    Step(20);
    EXPECT_FALSE(ads().interstitial->IsLoaded());
    engine::Application::Get(world()).internetReachable = true;
    Calls online;
    ads().ShowInterstitial(Into(online), "");
    EXPECT_EQ(online.values, std::vector<bool>{false});
    EXPECT_TRUE(Recorded("attemp_request_interstitial"));
    ASSERT_TRUE(StepUntil([&] { return ads().interstitial->IsLoaded(); }, 30));
}

TEST_F(AdsTest, AVideoRestartsTheInterstitialInterval) {
    BootWithAds();
    ads().InterstitialTime = -100;
    Calls video;
    ads().ShowRewardedAd(Into(video), "");
    const float shownAt = static_cast<float>(world().time().realtimeSinceStartup);
    EXPECT_FLOAT_EQ(ads().InterstitialTime, shownAt);
    Calls inter;
    ads().ShowInterstitial(Into(inter), "");
    EXPECT_EQ(inter.values, std::vector<bool>{false});
}

// Which identifiers the start picks: the asset's, unless the asset is missing or
// unreadable or the player's country is a test country; then the defaults, with the
// event. A second Init changes nothing.
TEST_F(AdsTest, TheStartUsesTheAssetsIdentifiersUnlessTestAdsAreForced) {
    namespace fs = std::filesystem;
    const std::string kOwnReward = "ca-app-pub-0000000000000000/0000000001";
    const std::string kOwn = R"({"googleRewardUnitIdAndroid": ")" + kOwnReward + R"("})";
    struct Case {
        const char* name;
        const char* asset;  // the AdsConfig file's text; none: no file
        const char* country;
        bool defaults;
        const char* event;  // recorded, or none
    };
    const Case cases[] = {
        {"the asset", kOwn.c_str(), "de", false, nullptr},
        {"a test country", kOwn.c_str(), "pk", true, "use_test_ads_pk"},
        {"no asset", nullptr, "de", true, "use_test_ads_de"},
        {"an unreadable asset", "{not json", "de", true, "use_test_ads_de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The game's assets, but for AdsConfig.
        engine::testing::TempFolder assets("ads-config");
        const fs::path real = engine::Application::Get(world()).assets().Root();
        for (const fs::directory_entry& e : fs::directory_iterator(real))
            if (e.path().filename() != "AdsConfig.json")
                fs::create_symlink(e.path(), assets / e.path().filename());
        if (c.asset) std::ofstream(assets / "AdsConfig.json") << c.asset;
        engine::Application::Get(world()).SetAssets(
            std::make_unique<engine::AssetStore>(assets.Path()));
        (void)prefs().SetString(Ads::COUNTRY_CODE_KEY, c.country);
        Boot();
        ASSERT_TRUE(StepUntil([&] { return ads().initialized; }));
        EXPECT_EQ(ads().adsConfig.googleRewardUnitIdAndroid,
                  c.defaults ? game::AdsConfig{}.googleRewardUnitIdAndroid : kOwnReward);
        if (c.event) {
            EXPECT_TRUE(Recorded(c.event));
        }
        EXPECT_EQ(Recorded("use_test_ads_" + std::string(c.country)), c.event != nullptr);

        const auto* rewarded = ads().rewardedAd.get();
        const std::size_t events = services().analytics().events().size();
        ads().Init();
        StepSeconds(1);  // longer than the SDK's start
        EXPECT_EQ(ads().rewardedAd.get(), rewarded) << "a second Init starts nothing";
        EXPECT_EQ(services().analytics().events().size(), events);
    }
}

}  // namespace
