/*
 * Owns the run's services and the executors they post to, and rebuilds them when settings or
 * threads change. Construction installs fakes; UseThreads and ApplySettings then swap parts
 * through ConfigureAds and RegisterJavaSide, so that new pieces get the current presenter,
 * settings and time. FrameStart moves the services forward and settles their threads. simulated_
 * is a plain pointer into adNetwork_, so code that replaces one must update the other.
 */
#include "engine/platform/platform_services.h"

#include "engine/platform/android_side.h"
#include "engine/platform/application.h"
#include "engine/platform/fake_audio_device.h"
#include "engine/platform/fake_http_client.h"
#include "engine/platform/manual_executor.h"
#include "engine/platform/simulated_ad_network.h"
#include "engine/platform/thread_executor.h"

namespace engine {

PlatformServices::PlatformServices(World& world)
    : world_(world),
      toasts_(world.mainQueue()),
      clock_(std::make_unique<FakeClock>()),
      analytics_(std::make_unique<MemoryAnalytics>()),
      audio_(std::make_unique<FakeAudioDevice>()),
      haptics_(std::make_unique<FakeHaptics>()),
      sdkThread_(std::make_shared<ManualExecutor>()),
      uiThread_(std::make_shared<ManualExecutor>()),
      publisherThread_(std::make_shared<ManualExecutor>()),
      http_(std::make_unique<FakeHttpClient>(world.mainQueue())) {
    ConfigureAds(AdNetworkSettings{}, 1);
    RegisterJavaSide();
}

PlatformServices::~PlatformServices() {
    // Services first (they hold work for the threads), then the threads, joined as the
    // last owner lets them go.
    adNetwork_.reset();
    http_.reset();
    publisher_.reset();
    analytics_.reset();
    sdkThread_.reset();
    uiThread_.reset();
    publisherThread_.reset();
}

PlatformServices& PlatformServices::Get(World& world) {
    return world.GetOrAddSystem<PlatformServices>(world);
}

void PlatformServices::RegisterJavaSide() {
    android::RegisterAndroidSide(bridge_, uiThread_, toasts_);
    PublisherSdk::Hooks hooks;
    // The hooks read the members when called, so a presenter or callback set later takes effect
    // without registering again.
    hooks.presenter = [this] { return presenter_; };
    hooks.openUrl = [this](const std::string& url) {
        return Application::Get(world_).OpenURL(url);
    };
    hooks.banner = [this](bool visible) {
        if (banner) banner(visible);
    };
    hooks.levelWon = [this] { return levelWon ? levelWon() : 0; };
    hooks.now = [this] { return platformTime_; };
    publisher_ = std::make_unique<PublisherSdk>(publisherThread_, settings_.publisher, hooks);
    // On a rebuild this must follow at once: the bridge's earlier entry holds functions bound to
    // the publisher just destroyed, and registering under the same name replaces it.
    publisher_->Register(bridge_);
}

void PlatformServices::UseThreads(ThreadOptions options) {
    // Copied before the reset, since simulated_ points into the network about to be destroyed.
    AdNetworkSettings settings = simulated_ ? simulated_->settings() : AdNetworkSettings{};
    adNetwork_.reset();
    simulated_ = nullptr;
    sdkThread_ = std::make_shared<ThreadExecutor>("antline-ads", options.lockstep);
    uiThread_ = std::make_shared<ThreadExecutor>("antline-ui", options.lockstep);
    publisherThread_ = std::make_shared<ThreadExecutor>("antline-pub", options.lockstep);
    threaded_ = true;
    // Same formula as in ApplySettings, so either order of the two calls gives the ads the same
    // seed. With seed_ 1 it is 0x9E3779B97F4A7CBA; larger products wrap modulo 2^64.
    ConfigureAds(settings, seed_ * 0x9E3779B97F4A7C15ull + 0xA5);
    RegisterJavaSide();
}

void PlatformServices::ApplySettings(const ServiceSettings& settings, uint64_t seed) {
    settings_ = settings;
    seed_ = seed;
    RegisterJavaSide();
    // Each simulated service draws from its own stream, so one's draws never shift another's.
    ConfigureAds(settings_.ads, seed * 0x9E3779B97F4A7C15ull + 0xA5);
    // A client of another type, installed through SetHttp, is kept; a fake is replaced so that its
    // draws start from the new seed.
    if (dynamic_cast<FakeHttpClient*>(http_.get()))
        http_ = std::make_unique<FakeHttpClient>(world_.mainQueue(),
                                                 seed * 0x9E3779B97F4A7C15ull + 0x3C);
}

void PlatformServices::SetAdNetwork(std::unique_ptr<AdNetwork> network) {
    adNetwork_ = std::move(network);
    simulated_ = nullptr;
}

void PlatformServices::ConfigureAds(const AdNetworkSettings& settings, uint64_t seed) {
    auto sim = std::make_unique<SimulatedAdNetwork>(settings, sdkThread_, seed);
    simulated_ = sim.get();
    sim->SetPresenter(presenter_);
    // Brings a network built in mid-run up to the current time before it is put to use.
    sim->Advance(platformTime_);
    adNetwork_ = std::move(sim);
}

void PlatformServices::SetAudio(std::unique_ptr<AudioDevice> device) {
    ANTLINE_ASSERT(device != nullptr, "PlatformServices::SetAudio: pass a device");
    audio_ = std::move(device);
}

void PlatformServices::SetHaptics(std::unique_ptr<Haptics> haptics) {
    ANTLINE_ASSERT(haptics != nullptr, "PlatformServices::SetHaptics: pass a back end");
    haptics_ = std::move(haptics);
}

void PlatformServices::Vibrate(float strength, float seconds) {
    vibrations_++;
    haptics_->Rumble(strength, seconds);
}

void PlatformServices::SetAdPresenter(AdPresenter* presenter) {
    // Kept so that a simulated network built later by ConfigureAds gets it too.
    presenter_ = presenter;
    if (simulated_) simulated_->SetPresenter(presenter);
}

void PlatformServices::SettleThreads() {
    // The ad network's notifications first, then toasts and the publisher's results.
    sdkThread_->Settle();
    // With manual executors, a UI task that posts to the publisher's thread has that work run in
    // this same pass, while one that posts to the SDK thread waits for the next settle.
    uiThread_->Settle();
    publisherThread_->Settle();
}

void PlatformServices::FrameStart(World& world) {
    platformTime_ = world.time().realtimeSinceStartup;
    http_->Advance(platformTime_);
    adNetwork_->Advance(platformTime_);
    analytics_->Advance(platformTime_);
    SettleThreads();
}

}  // namespace engine
