#pragma once
// Ads: the game's one entry point to the ad network: rewarded videos (the shop, the
// chest room, the upgrades and hints offer them for a reward) and interstitials (gated
// by an interval, never for VIP players). Before the SDK starts it finds the player's
// country (once, then cached) because players from the test list always get test ads.
//
// Rewarded-video contract (ShowRewardedAd), on which callers rely:
//   1. the callback runs at most once per call, always on the main thread;
//   2. true = grant the reward. It comes one physics step or more after the call, when
//      the network reports the video closed or failed to show (then the loading overlay
//      is hidden through SceneMaster::HideLoading, whether or not the caller showed it);
//      or at once, inside the call, when Brisko::Utils::MobilePlatform() is false;
//   3. false = no video was available. It comes at once, inside the call; by then the
//      toast "No AD available" has been asked for and a new video is loading.
// So after each video the next offer fails once while the next video loads.
//
// Threads: the network's notifications arrive on its SDK thread and only store a channel
// state (an atomic word) and log; the poll on every physics step turns the state into the
// callback on the main thread, resetting the state first so a callback may show again.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ad_network.h"
#include "game/core/singleton.h"
#include "game/services/ads_config.h"

namespace game {

class Ads : public Singleton<Ads> {
  public:
    enum class AdsState : int32_t { None = 0, Showing = 1, Failed = 2, Closed = 3 };
    using Callback = std::function<void(bool)>;

    // Lower-case two-letter country code, "" until known (the leaderboard reads it).
    static engine::RunLocal<std::string> UserCountryCode;
    static constexpr const char* COUNTRY_CODE_KEY = "COUNTRY_CODE_KEY";

    AdsConfig adsConfig;
    bool initialized = false;
    const std::vector<std::string> TEST_AD_COUNTRY_LIST{"pk"};
    Callback rewardCallback;
    Callback interstitialCallback;
    float InterstitialTime = 0;  // real time since start-up
    int32_t InterstitialIntervalTime = 35;
    std::shared_ptr<engine::AdUnit> interstitial;
    std::shared_ptr<engine::AdUnit> rewardedAd;

    AdsState rewardState() const;
    AdsState interstitialState() const;

    // One-time start: the country lookup, then the SDK start. Nothing once initialized.
    void Init();
    void ShowRewardedAd(Callback callback, const std::string& placementName);
    void ShowInterstitial(Callback callback, const std::string& placement);
    bool RewardAvailble() const;

    void GetCountryCode(std::function<void(std::string)> completion);
    void InternalInit();
    void RequestInterstitial();
    void RequestRewardAd();

    // What the run did with ads, for the report.
    struct ChannelStats {
        int shown = 0;    // show calls that found a loaded ad
        int closed = 0;   // closed reports delivered by the poll
        int failed = 0;   // failed-to-show reports delivered by the poll
        int refused = 0;  // show calls answered false: nothing loaded (no fill yet)
    };
    ChannelStats rewardedStats, interstitialStats;
    // Adapter names and states as the SDK reported them at its start (SDK thread writes,
    // then `initialized` is set on the main thread).
    std::vector<std::pair<std::string, engine::AdapterState>> adapters;

    void Awake() override;
    void FixedUpdate() override;

    // A code the lookup accepts: two ASCII letters (any case).
    static bool IsCountryCode(const std::string& code);

  private:
    // The channel words the SDK thread writes; shared so a late notification never
    // touches a destroyed component.
    struct Channels {
        std::atomic<int32_t> reward{0};
        std::atomic<int32_t> interstitial{0};
    };
    std::shared_ptr<Channels> channels_ = std::make_shared<Channels>();
    // The SDK's start completion, handed to the main thread.
    struct StartState {
        std::atomic<bool> done{false};
        std::vector<std::pair<std::string, engine::AdapterState>> adapters;
        std::string text;
    };

    engine::Routine IEGetCountryCode(std::function<void(std::string)> completion);
    void OnSdkStarted(const std::string& statusText,
                      const std::vector<std::pair<std::string, engine::AdapterState>>& adapterList);
    float Now() const;
};

const char* AdsStateName(Ads::AdsState state);

}  // namespace game
