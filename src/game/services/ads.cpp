/*
 * Runs the ad flow from the country lookup to the player's callback. Init finds the country code,
 * cached or over HTTP; InternalInit picks the ad identifiers from it and starts the SDK;
 * OnSdkStarted loads the first interstitial and rewarded video. A successful show call keeps the
 * callback in a member and marks its channel Showing. The unit's handlers later write Closed or
 * Failed into that channel, and FixedUpdate collects the word, resets it and runs the callback.
 * Those handlers share only the channel words with the main thread.
 */
#include "game/services/ads.h"

#include <cctype>

#include "engine/core/json_record.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_services.h"
#include "game/core/profile.h"
#include "game/core/scene_master.h"
#include "game/services/analytics.h"
#include "game/services/brisko_utils.h"

namespace game {

engine::RunLocal<std::string> Ads::UserCountryCode;

namespace {
// With no Analytics instance the event is dropped and the ad flow goes on.
void RecordEvent(const std::string& name) {
    if (Analytics* a = Analytics::Instance()) a->LogEvent(name);
}
}  // namespace

const char* AdsStateName(Ads::AdsState state) {
    switch (state) {
        case Ads::AdsState::None:
            return "None";
        case Ads::AdsState::Showing:
            return "Showing";
        case Ads::AdsState::Failed:
            return "Failed";
        case Ads::AdsState::Closed:
            return "Closed";
    }
    // Reached only for a number outside the enum; without it such a value would run off the end of
    // the function.
    return "None";
}

void Ads::Awake() {
    // Components are copied by value: a copy gets channels of its own.
    channels_ = std::make_shared<Channels>();
}

Ads::AdsState Ads::rewardState() const {
    // Every write to this word is cast from AdsState, so casting it back is exact.
    return static_cast<AdsState>(channels_->reward.load());
}

Ads::AdsState Ads::interstitialState() const {
    return static_cast<AdsState>(channels_->interstitial.load());
}

float Ads::Now() const {
    // At a value of 86,400 a float still steps by 1/128, far finer than the interval of 35 it is
    // compared with.
    return static_cast<float>(world().time().realtimeSinceStartup);
}

// The casts matter because std::isalpha is undefined for a negative char. The 0x80 bound matters
// because some locales count higher bytes as letters: an accented capital E in UTF-8 is two bytes,
// 0xC3 0x89, so it passes the size test and must fail here.
bool Ads::IsCountryCode(const std::string& code) {
    return code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
           std::isalpha(static_cast<unsigned char>(code[1])) &&
           static_cast<unsigned char>(code[0]) < 0x80 && static_cast<unsigned char>(code[1]) < 0x80;
}

// ---- Start-up ---------------------------------------------------------------------------

void Ads::Init() {
    // The flag is set at the end of OnSdkStarted, so this guard covers calls made after the SDK
    // has come up.
    if (initialized) return;
    // The lookup comes first because InternalInit checks the country against the test list before
    // it chooses identifiers.
    GetCountryCode([this](const std::string&) {
        engine::Log::Debug("rilka: countryCode: " + *UserCountryCode);
        InternalInit();
    });
}

// A valid cached code completes inside this call. Otherwise completion runs from the routine once
// the web answer is in, and gets an empty string when no country was found.
void Ads::GetCountryCode(std::function<void(std::string)> completion) {
    const std::string cached = engine::Prefs().GetString(COUNTRY_CODE_KEY, "");
    // A stored value that is no country code (an edited or damaged store) counts as none:
    // the lookup runs again and overwrites it when it finds one.
    if (IsCountryCode(cached)) {
        UserCountryCode = cached;
        completion(cached);
        return;
    }
    StartRoutine(IEGetCountryCode(std::move(completion)));
}

engine::Routine Ads::IEGetCountryCode(std::function<void(std::string)> completion) {
    struct Pending {
        bool done = false;
        engine::HttpResponse response;
    };
    // Shared between this routine and the HTTP handler, so an answer that arrives after the
    // routine is gone still writes to live memory.
    auto pending = std::make_shared<Pending>();
    engine::PlatformServices& services = engine::PlatformServices::Get(world());
    engine::HttpRequest request;
    request.url = services.settings().GeolocationUrl();
    services.http().Get(request, [pending](engine::HttpResponse r) {
        // Stored before `done` turns true, since the routine reads the response as soon as its
        // wait ends.
        pending->response = std::move(r);
        pending->done = true;
    });
    // The frame loop goes on; the request proceeds on the web worker. (Named: it owns a
    // share of `pending`; see routine.h.)
    engine::wait::Until answered = engine::wait::Until::Owning([pending] { return pending->done; });
    co_await answered;

    const engine::HttpResponse& r = pending->response;
    std::string body;
    // Only Success fills `body`. After any error it stays empty, the parse is skipped and the
    // lookup ends with no country.
    switch (r.result) {
        case engine::HttpResponse::Result::Success:
            body = r.body;
            break;
        case engine::HttpResponse::Result::ProtocolError:
            engine::Log::Debug("HTTP Error: " + r.error);
            break;
        case engine::HttpResponse::Result::ConnectionError:
        case engine::HttpResponse::Result::DataProcessingError:
            engine::Log::Debug("Error: " + r.error);
            break;
    }
    std::string code;
    if (!body.empty()) {
        auto json = engine::JsonRecord::Parse<nlohmann::json>(body);
        if (json && json->is_object() && json->contains("countryCode") &&
            (*json)["countryCode"].is_string())
            code = (*json)["countryCode"].get<std::string>();
    }
    // Anything but two ASCII letters is no country: it would pick a flag file by name.
    if (!IsCountryCode(code)) code.clear();
    // The test list is lower case and compared exactly, so an answer of "PK" has to become "pk"
    // before it is stored or matched.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    engine::Log::Debug("get online");
    // A failed lookup stores nothing, so the next run asks again. The completion below still runs,
    // because the SDK start waits on it.
    if (!code.empty()) {
        (void)engine::Prefs().SetString(COUNTRY_CODE_KEY, code);
        UserCountryCode = code;
    }
    completion(code);
}

void Ads::InternalInit() {
    std::optional<AdsConfig> loaded = AdsConfig::Load(engine::Assets());
    bool testCountry = false;
    for (const std::string& c : TEST_AD_COUNTRY_LIST)
        if (!UserCountryCode->empty() && c == *UserCountryCode) testCountry = true;
    // A test country discards even a well-formed asset: for "pk" the event is use_test_ads_pk and
    // a default-made config replaces every identifier. A missing or broken asset takes the same
    // path, so the event alone does not prove a test country.
    if (!loaded || testCountry) {
        RecordEvent("use_test_ads_" + *UserCountryCode);
        adsConfig = AdsConfig{};
    } else {
        adsConfig = *loaded;
    }

    auto start = std::make_shared<StartState>();
    engine::Ref<Ads> self(this);
    engine::MainQueue& mainQueue = world().mainQueue();
    // The completion runs on the SDK's thread: it only hands the status over.
    engine::PlatformServices::Get(world()).adNetwork().Initialize(
        [self, &mainQueue](const engine::InitializationStatus& status) {
            // The text and adapter list are copied because `status` is only a reference and this
            // runs later. The component handle is resolved on the main thread at that point, and
            // the report is dropped if the component is gone.
            mainQueue.Post([self, text = status.ToString(), list = status.adapters] {
                if (Ads* ads = self.Get()) ads->OnSdkStarted(text, list);
            });
        });
    InterstitialTime = Now();
}

void Ads::OnSdkStarted(
    const std::string& statusText,
    const std::vector<std::pair<std::string, engine::AdapterState>>& adapterList) {
    RequestInterstitial();
    RequestRewardAd();
    engine::Log::Error("rilka: MobileAds initStatus " + statusText);
    for (const auto& [name, state] : adapterList) {
        if (state == engine::AdapterState::NotReady)
            engine::Log::Debug("Adapter: " + name + " not ready.");
        else if (state == engine::AdapterState::Ready)
            engine::Log::Debug("Adapter: " + name + " is initialized.");
    }
    adapters = adapterList;
    initialized = true;
}

// ---- Requests ----------------------------------------------------------------------------

void Ads::RequestInterstitial() {
    auto& network = engine::PlatformServices::Get(world()).adNetwork();
    interstitial =
        network.Create(engine::AdFormat::Interstitial, adsConfig.googleInterstitialUnitIdAndroid);
    std::shared_ptr<Channels> ch = channels_;
    // Handlers run on the SDK's thread: a log line and one atomic word each, nothing else.
    interstitial->onOpening = [ch] {
        engine::Log::Info("HandleAdOpening event received");
        ch->interstitial = static_cast<int32_t>(AdsState::Showing);
    };
    interstitial->onClosed = [ch] {
        engine::Log::Info("HandleAdClosed event received");
        ch->interstitial = static_cast<int32_t>(AdsState::Closed);
    };
    interstitial->onFailedToShow = [ch] {
        ch->interstitial = static_cast<int32_t>(AdsState::Failed);
    };
    // Loading starts after the handlers are set, so no report can find an empty handler.
    interstitial->Load();
}

void Ads::RequestRewardAd() {
    auto& network = engine::PlatformServices::Get(world()).adNetwork();
    rewardedAd = network.Create(engine::AdFormat::Rewarded, adsConfig.googleRewardUnitIdAndroid);
    std::shared_ptr<Channels> ch = channels_;
    // This unit has no opening handler; ShowRewardedAd alone puts Showing into the reward channel.
    rewardedAd->onFailedToShow = [ch] { ch->reward = static_cast<int32_t>(AdsState::Failed); };
    rewardedAd->onClosed = [ch] { ch->reward = static_cast<int32_t>(AdsState::Closed); };
    rewardedAd->Load();
}

// ---- Showing -----------------------------------------------------------------------------

bool Ads::RewardAvailble() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void Ads::ShowRewardedAd(Callback callback, const std::string&) {
    if (!Brisko::Utils::MobilePlatform()) {
        if (callback) callback(true);
        channels_->reward = static_cast<int32_t>(AdsState::None);
        return;
    }
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        InterstitialTime = Now();
        // Kept until FixedUpdate sees Closed or Failed. There is one slot per channel, so a show
        // has to settle before the next one stores its callback.
        rewardCallback = std::move(callback);
        channels_->reward = static_cast<int32_t>(AdsState::Showing);
        rewardedStats.shown++;
        return;
    }
    rewardedStats.refused++;
    RequestRewardAd();
    if (callback) callback(false);
    channels_->reward = static_cast<int32_t>(AdsState::None);
    RecordEvent("attemp_request_reward");
    Brisko::Utils::Toast("No AD available");
}

void Ads::ShowInterstitial(Callback callback, const std::string&) {
    Profile* profile = Profile::Instance();
    const bool vip = profile && profile->VIP();
    // InterstitialTime is stamped when the SDK start is requested and at each rewarded show. With
    // the interval at 35, a rewarded video shown at 100 holds interstitials back until 135.
    const bool allowed =
        !vip && !(Now() - InterstitialTime < static_cast<float>(InterstitialIntervalTime)) &&
        Brisko::Utils::MobilePlatform();
    if (allowed && interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        interstitialCallback = std::move(callback);
        channels_->interstitial = static_cast<int32_t>(AdsState::Showing);
        interstitialStats.shown++;
        return;
    }
    // Only a call that passed the gates counts as refused; VIP players and calls inside the
    // interval just get false. A new load is requested only while the internet is reachable.
    if (allowed) {
        interstitialStats.refused++;
        if (engine::Application::Get(world()).internetReachable) {
            RequestInterstitial();
            RecordEvent("attemp_request_interstitial");
        }
    }
    if (callback) callback(false);
    channels_->interstitial = static_cast<int32_t>(AdsState::None);
}

// ---- The poll ----------------------------------------------------------------------------

void Ads::FixedUpdate() {
    const auto finished = [](int32_t s) {
        return s == static_cast<int32_t>(AdsState::Failed) ||
               s == static_cast<int32_t>(AdsState::Closed);
    };
    // Compare-and-swap: a word the SDK thread writes meanwhile is kept for the next step.
    int32_t inter = channels_->interstitial.load();
    // On success `inter` still holds the old word, which is why the tally below can tell Closed
    // from Failed after the channel has been reset.
    if (finished(inter) && channels_->interstitial.compare_exchange_strong(
                               inter, static_cast<int32_t>(AdsState::None))) {
        (inter == static_cast<int32_t>(AdsState::Closed) ? interstitialStats.closed
                                                         : interstitialStats.failed)++;
        // Taken before the call: a callback that shows again stores its own callback.
        Callback cb = std::move(interstitialCallback);
        // A moved-from std::function is in an unspecified state, so the member is emptied
        // explicitly before the callback can look at it or fill it.
        interstitialCallback = nullptr;
        if (cb) cb(true);
        if (SceneMaster* director = SceneMaster::Instance()) director->HideLoading();
    }
    // Read after the interstitial callback has run, so a reward state changed by that callback is
    // seen in this same step.
    int32_t reward = channels_->reward.load();
    if (finished(reward) &&
        channels_->reward.compare_exchange_strong(reward, static_cast<int32_t>(AdsState::None))) {
        (reward == static_cast<int32_t>(AdsState::Closed) ? rewardedStats.closed
                                                          : rewardedStats.failed)++;
        Callback cb = std::move(rewardCallback);
        rewardCallback = nullptr;
        if (cb) cb(true);
        if (SceneMaster* director = SceneMaster::Instance()) director->HideLoading();
    }
}

}  // namespace game
