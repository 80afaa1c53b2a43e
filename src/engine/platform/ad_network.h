#pragma once
// AdNetwork: the ad network's SDK with mediation, as the game sees it on a phone.
//
// Threads: Initialize, Create, Load and Show are called on the main thread. Every
// notification (the start's completion, an ad's opening, closed and failed-to-show) runs
// on the SDK's own thread, so whoever subscribes must hand state over thread-safely.
// IsLoaded may be asked from any thread.
//
// An ad object serves one showing: once shown it no longer reports loaded. A load that
// finds no ad (no fill) is not reported; the object simply never reports loaded.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class AdapterState : int32_t { NotReady = 0, Ready = 1 };

struct InitializationStatus {
    // Adapter name to state, in name order (as the SDK's map gives them).
    std::vector<std::pair<std::string, AdapterState>> adapters;
    // One line: "InitializationStatus{AntlineHouse=Ready, Pebble=NotReady}".
    std::string ToString() const;
};

enum class AdFormat { Interstitial, Rewarded };
const char* AdFormatName(AdFormat format);  // "interstitial", "rewarded"

class AdUnit {
  public:
    using Notification = std::function<void()>;
    virtual ~AdUnit() = default;
    // Set before Load; called on the SDK's thread.
    Notification onOpening;
    Notification onClosed;
    Notification onFailedToShow;

    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual AdFormat format() const = 0;
    virtual const std::string& unitId() const = 0;
};

class AdNetwork {
  public:
    using InitDone = std::function<void(const InitializationStatus&)>;
    virtual ~AdNetwork() = default;
    // Starts the SDK; `done` runs once on the SDK's thread.
    virtual void Initialize(InitDone done) = 0;
    virtual std::shared_ptr<AdUnit> Create(AdFormat format, const std::string& unitId) = 0;
    // Main thread, at the start of every frame, with the platform time.
    virtual void Advance(double /*platformTime*/) {}
};

// What a full-screen ad looks like is the game's: the network asks the presenter to
// cover the screen and hears back when the player closed it. Main thread only.
struct AdShowing {
    AdFormat format = AdFormat::Rewarded;
    float countdownSeconds = 5;  // until the close control offers the reward
    int sequence = 0;            // counts showings, so each can look different
};

class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    // `closed` runs once on the main thread when the player closes the ad; `watched` is
    // true when the countdown had run out.
    virtual void Present(const AdShowing& showing, std::function<void(bool watched)> closed) = 0;
};

}  // namespace engine
