#pragma once
// SimulatedAdNetwork: the ad network that stands in for the phone's SDK. Loads take a
// latency and fill with a rate from the settings; a showing covers the screen through
// the game's AdPresenter (or, with none, closes itself once its countdown ran out).
// Every notification is posted to the SDK's executor, and only from Advance, at the
// start of a frame: in a headless run, with the executor in lockstep, a run is the same
// for the same seed. Random draws (fill, failures) come from a source seeded at creation.

#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/platform/ad_network.h"
#include "engine/platform/executor.h"

namespace engine {

struct AdAdapterSetting {
    std::string name;
    bool ready = true;
};

struct AdNetworkSettings {
    float initLatency = 0.3f;      // seconds until the start completes
    float loadLatency = 1.5f;      // seconds from Load until the ad is (or is not) filled
    float fillRate = 0.9f;         // chance that a load finds an ad
    float showFailureRate = 0.0f;  // chance that a loaded ad fails to show
    float rewardedSeconds = 5.0f;  // countdown of a rewarded video
    float interstitialSeconds = 3.0f;
    std::vector<AdAdapterSetting> adapters = {{"AntlineHouse", true}, {"PebbleMedia", false}};
};

class SimulatedAdNetwork final : public AdNetwork {
  public:
    SimulatedAdNetwork(AdNetworkSettings settings, std::shared_ptr<Executor> sdkThread,
                       uint64_t seed);
    ~SimulatedAdNetwork() override;

    void Initialize(InitDone done) override;
    std::shared_ptr<AdUnit> Create(AdFormat format, const std::string& unitId) override;
    void Advance(double platformTime) override;

    void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }
    AdNetworkSettings& settings() { return settings_; }
    double now() const { return now_; }
    // Showings asked for, by the network's own count.
    int showings() const { return showings_; }

    // Internal, for the ad objects (main thread).
    void After(float seconds, std::function<void()> onSdkThread);
    float Draw() { return random_.Value(); }
    void Present(AdFormat format, std::function<void(bool watched)> closed);

  private:
    struct Timer {
        double due;
        uint64_t order;
        std::function<void()> task;
    };
    struct SelfShowing {
        double due;
        std::function<void(bool)> closed;
    };
    AdNetworkSettings settings_;
    std::shared_ptr<Executor> sdk_;
    Random random_;
    AdPresenter* presenter_ = nullptr;
    double now_ = 0;
    uint64_t nextOrder_ = 0;
    std::vector<Timer> timers_;
    std::vector<SelfShowing> selfShowings_;
    int showings_ = 0;
};

}  // namespace engine
