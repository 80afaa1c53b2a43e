#pragma once
// PlatformServices: the phone's services of one run, owned by the World (a system of
// it) and gone with it. Each is an interface with the real piece and a fake:
//
//   service        real (the game)                        fake (the default; tests)
//   web requests   CurlHttpClient, its own worker thread   FakeHttpClient: table answers
//   ad network     SimulatedAdNetwork on the SDK thread    the same on a ManualExecutor
//   native bridge  the Java side, UI thread a real thread  the same, UI thread manual
//   analytics      SqliteAnalytics in the data folder      MemoryAnalytics
//   toasts         ToastService (hands over to the main thread)
//   clock          SystemClock                             FakeClock
//   sound output   SdlAudioDevice (SDL2_mixer; SDL's       FakeAudioDevice: records calls
//                  dummy driver headless)
//   vibration      SdlHaptics: controllers' rumble         FakeHaptics: records requests
// (URL opening is Application's.)
//
// Created with the fakes, every "thread" a ManualExecutor that the frame settles at its
// start, so a test runs the services' threads deterministically; UseThreads gives them
// real threads (the game, and the tests that want the sanitizer to see the hand-over).
//
// The frame: at each FrameStart the simulated services are advanced to the platform time
// (real time since start-up; in headless runs that is the simulated 1/60 s per frame)
// and post what became due to their threads; then each thread is settled (manual: run;
// real in lockstep: waited for); then the World runs the MainQueue. Destruction stops
// the threads (each executor joins in its destructor) before the World's queue goes.

#include <memory>

#include "engine/core/update_order.h"
#include "engine/core/world.h"
#include "engine/platform/ad_network.h"
#include "engine/platform/analytics_service.h"
#include "engine/platform/audio_device.h"
#include "engine/platform/clock.h"
#include "engine/platform/executor.h"
#include "engine/platform/haptics.h"
#include "engine/platform/http_client.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/publisher_sdk.h"
#include "engine/platform/service_settings.h"
#include "engine/platform/toast_service.h"

namespace engine {

class SimulatedAdNetwork;

class PlatformServices final : public WorldSystem {
  public:
    explicit PlatformServices(World& world);
    ~PlatformServices() override;

    static PlatformServices& Get(World& world = World::Current());

    struct ThreadOptions {
        bool lockstep = true;  // settle every thread at each frame start (headless runs)
    };
    // Replaces the manual executors with real threads and rebuilds the services on them.
    // Call before the game starts using the services.
    void UseThreads(ThreadOptions options);
    bool threaded() const { return threaded_; }

    // The settings in force (the defaults until ApplySettings). ApplySettings rebuilds the
    // simulated ad network with them; every simulated random draw comes from sources
    // derived from `seed` (the run's --seed).
    const ServiceSettings& settings() const { return settings_; }
    void ApplySettings(const ServiceSettings& settings, uint64_t seed);
    uint64_t seed() const { return seed_; }

    HttpClient& http() { return *http_; }
    void SetHttp(std::unique_ptr<HttpClient> client) { http_ = std::move(client); }
    AdNetwork& adNetwork() { return *adNetwork_; }
    // The simulated network when that is the one in use, else nullptr.
    SimulatedAdNetwork* simulatedAds() { return simulated_; }
    void SetAdNetwork(std::unique_ptr<AdNetwork> network);
    // Rebuilds the simulated network on the SDK thread with these settings and seed.
    void ConfigureAds(const AdNetworkSettings& settings, uint64_t seed);
    NativeBridge& bridge() { return bridge_; }
    ToastService& toasts() { return toasts_; }
    AnalyticsService& analytics() { return *analytics_; }
    void SetAnalytics(std::unique_ptr<AnalyticsService> service) {
        analytics_ = std::move(service);
    }
    Clock& clock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    // Where sounds go. Install the device before the first clip loads (the AudioSystem
    // asserts it): a clip lives in the device that decoded it.
    AudioDevice& audio() { return *audio_; }
    void SetAudio(std::unique_ptr<AudioDevice> device);
    // The phone's vibration motor.
    Haptics& haptics() { return *haptics_; }
    void SetHaptics(std::unique_ptr<Haptics> haptics);
    // One buzz at `strength` (0..1) for `seconds`, counted for the run report whatever
    // the motor does with it (a desktop without a controller rumbles nothing).
    void Vibrate(float strength, float seconds);
    int vibrations() const { return vibrations_; }

    Executor& sdkThread() { return *sdkThread_; }
    Executor& uiThread() { return *uiThread_; }
    Executor& publisherThread() { return *publisherThread_; }
    std::shared_ptr<Executor> publisherThreadShared() { return publisherThread_; }

    PublisherSdk& publisher() { return *publisher_; }
    // What the publisher's side asks of the game: the level the win panel shows (for its
    // interstitial caps) and the banner strip. Set by the game at start-up.
    std::function<int()> levelWon;
    std::function<void(bool visible)> banner;

    // Who draws full-screen ads (the game's house ad); none: ads close by themselves.
    void SetAdPresenter(AdPresenter* presenter);
    AdPresenter* adPresenter() const { return presenter_; }

    double platformTime() const { return platformTime_; }
    // Settles every service thread now (tests; also what FrameStart does).
    void SettleThreads();

    void FrameStart(World& world) override;
    int Order() const override { return update_order::PLATFORM_SERVICES; }

  private:
    void RegisterJavaSide();

    World& world_;
    ServiceSettings settings_;
    uint64_t seed_ = 1;
    bool threaded_ = false;
    double platformTime_ = 0;
    AdPresenter* presenter_ = nullptr;
    ToastService toasts_;
    NativeBridge bridge_;
    std::unique_ptr<PublisherSdk> publisher_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Haptics> haptics_;
    int vibrations_ = 0;
    // Threads are declared before the services that post to them, so the services
    // (destroyed first) never post to a thread that is gone.
    std::shared_ptr<Executor> sdkThread_;
    std::shared_ptr<Executor> uiThread_;
    std::shared_ptr<Executor> publisherThread_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<AdNetwork> adNetwork_;
    SimulatedAdNetwork* simulated_ = nullptr;
};

}  // namespace engine
