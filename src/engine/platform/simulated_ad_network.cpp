/*
 * Turns ad requests into timed notifications, with random draws deciding how they end. Load and
 * Show settle their outcome at once, then schedule the notification through After; Advance moves
 * the clock and posts what is due to the SDK's executor. Ads keep a reference to the network, so
 * they must not be loaded or shown after it is gone.
 */
#include "engine/platform/simulated_ad_network.h"

#include <algorithm>

namespace engine {

std::string InitializationStatus::ToString() const {
    std::string s = "InitializationStatus{";
    for (size_t i = 0; i < adapters.size(); ++i) {
        if (i) s += ", ";
        s += adapters[i].first +
             (adapters[i].second == AdapterState::Ready ? "=Ready" : "=NotReady");
    }
    return s + "}";
}

const char* AdFormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

namespace {

class SimulatedAd final : public AdUnit, public std::enable_shared_from_this<SimulatedAd> {
  public:
    // Moves one way: Idle, Loading, then Loaded or NoFill, and from Loaded to Shown. One object
    // therefore serves one ad at most, and a new try needs a new object.
    enum State : int { Idle, Loading, Loaded, NoFill, Shown };

    SimulatedAd(SimulatedAdNetwork& network, AdFormat format, std::string unitId)
        : network_(network), format_(format), unitId_(std::move(unitId)) {}

    void Load() override {
        int expected = Idle;
        // A repeated Load stops here, before the draw, so it does not shift the random sequence
        // that later ads depend on.
        if (!state_.compare_exchange_strong(expected, Loading)) return;
        const bool filled = network_.Draw() < network_.settings().fillRate;
        // The object stays alive until its notification has run, even when dropped.
        network_.After(network_.settings().loadLatency, [self = shared_from_this(), filled] {
            // Runs on the SDK's executor while the main thread may ask IsLoaded, which is why the
            // state is atomic.
            self->state_ = filled ? Loaded : NoFill;
        });
    }

    bool IsLoaded() const override { return state_ == Loaded; }

    void Show() override {
        auto self = shared_from_this();
        int expected = Loaded;
        // Only a Loaded ad passes. In any other state the caller gets onFailedToShow and the state
        // stays, so a Show during Loading does not spoil the load.
        if (!state_.compare_exchange_strong(expected, Shown)) {
            network_.After(0, [self] { Notify(self->onFailedToShow); });
            return;
        }
        if (network_.Draw() < network_.settings().showFailureRate) {
            network_.After(0, [self] { Notify(self->onFailedToShow); });
            return;
        }
        // Scheduled before Present, so its order number is lower than the closing's and onOpening
        // goes out first even if the presenter closes at once.
        network_.After(0, [self] { Notify(self->onOpening); });
        SimulatedAdNetwork& network = network_;
        network_.Present(format_, [self, &network](bool) {
            network.After(0, [self] { Notify(self->onClosed); });
        });
    }

    AdFormat format() const override { return format_; }
    const std::string& unitId() const override { return unitId_; }

  private:
    static void Notify(const Notification& n) {
        if (n) n();
    }
    SimulatedAdNetwork& network_;
    AdFormat format_;
    std::string unitId_;
    std::atomic<int> state_{Idle};
};

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings,
                                       std::shared_ptr<Executor> sdkThread, uint64_t seed)
    : settings_(std::move(settings)), sdk_(std::move(sdkThread)), random_(seed) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // Pending notifications hold their ad objects; they go with the timers. The SDK
    // thread's own queue goes when its last owner lets it go.
    timers_.clear();
    selfShowings_.clear();
}

void SimulatedAdNetwork::Initialize(InitDone done) {
    InitializationStatus status;
    for (const auto& a : settings_.adapters)
        status.adapters.emplace_back(a.name,
                                     a.ready ? AdapterState::Ready : AdapterState::NotReady);
    std::sort(status.adapters.begin(), status.adapters.end());
    After(settings_.initLatency, [done = std::move(done), status] { done(status); });
}

std::shared_ptr<AdUnit> SimulatedAdNetwork::Create(AdFormat format, const std::string& unitId) {
    return std::make_shared<SimulatedAd>(*this, format, unitId);
}

void SimulatedAdNetwork::After(float seconds, std::function<void()> onSdkThread) {
    // Counted from the last Advance: at 10.0 with a latency of 1.5 the task is due at 11.5.
    timers_.push_back({now_ + seconds, nextOrder_++, std::move(onSdkThread)});
}

void SimulatedAdNetwork::Present(AdFormat format, std::function<void(bool)> closed) {
    AdShowing showing;
    showing.format = format;
    showing.countdownSeconds =
        format == AdFormat::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    showing.sequence = showings_++;
    if (presenter_) {
        presenter_->Present(showing, std::move(closed));
        return;
    }
    selfShowings_.push_back({now_ + showing.countdownSeconds, std::move(closed)});
}

void SimulatedAdNetwork::Advance(double platformTime) {
    now_ = platformTime;
    for (size_t i = 0; i < selfShowings_.size();) {
        if (selfShowings_[i].due > now_) {
            ++i;
            continue;
        }
        // Taken out of the list before the call, since the callback may start another showing and
        // so grow the list. What it schedules with no delay is still posted in this same Advance,
        // by the loop below.
        auto closed = std::move(selfShowings_[i].closed);
        selfShowings_.erase(selfShowings_.begin() + static_cast<std::ptrdiff_t>(i));
        closed(true);
    }
    // Due notifications go to the SDK's thread in the order they were scheduled.
    std::vector<Timer> due;
    for (size_t i = 0; i < timers_.size();) {
        if (timers_[i].due <= now_ + 1e-9) {
            due.push_back(std::move(timers_[i]));
            timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Timer& t : due) sdk_->Post(std::move(t.task));
}

}  // namespace engine
