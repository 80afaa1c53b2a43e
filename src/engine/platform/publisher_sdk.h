#pragma once
// PublisherSdk: the publisher's SDK, the Java class "com.tarn.mini_game.JSBridge" on the
// native bridge. Results go to the NativeCallback proxy handed to each show call, by
// "onResult" with a code (0 ERROR, 1 SUCC, 2 SHOW, 3 CLOSE, 4 CLICK), from the SDK's
// own thread.
//
//   showVideo        a rewarded video in the house-ad presentation: SHOW when it is up,
//                    then SUCC when watched to the end, CLOSE when closed early
//   showInter        an interstitial under the publisher's fairness caps (below): SHOW and
//                    CLOSE when shown, ERROR when a cap holds it back
//   showInterVideo   an interstitial video, the same caps
//   hideInter        nothing to hide once closed; accepted
//   showBanner       the banner strip at the screen's foot: SHOW; hideBanner removes it
//   showPrivacy, jumpLeisureSubject   open the privacy page and the studio's other games
//                    through the application's URL opener (addresses in the settings)
//
// Fairness caps of interstitials (PublisherSettings): none while the level just won is
// one of the first `interFreeLevels` (3); at most one per `interWinsBetween` (3) calls,
// each call being one win panel; at least `interMinSeconds` (60 s) of platform time
// since the last one shown.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/ad_network.h"
#include "engine/platform/executor.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/service_settings.h"

namespace engine {

class PublisherSdk {
  public:
    static constexpr const char* CLASS = "com.tarn.mini_game.JSBridge";
    static constexpr const char* CALLBACK_INTERFACE = "com.tarn.Interface.NativeCallback";

    struct Hooks {
        std::function<AdPresenter*()> presenter;  // the house ad, or none
        std::function<Status(const std::string&)> openUrl;
        std::function<void(bool visible)> banner;  // show or hide the strip
        std::function<int()> levelWon;             // the level of the win panel
        std::function<double()> now;               // platform time
    };

    PublisherSdk(std::shared_ptr<Executor> thread, PublisherSettings settings, Hooks hooks);
    void Register(NativeBridge& bridge);

    // For the report: calls by method, results by code (as sent).
    const std::map<std::string, int>& calls() const { return calls_; }
    std::map<std::string, int> results() const;
    bool bannerVisible() const { return bannerVisible_; }

  private:
    void Result(const JavaRef& callback, int32_t code);
    Status ShowVideo(const JavaRef& callback);
    Status ShowInter(const JavaRef& callback, float seconds);
    bool InterAllowed();

    std::weak_ptr<Executor> thread_;
    PublisherSettings settings_;
    Hooks hooks_;
    std::map<std::string, int> calls_;
    std::shared_ptr<std::map<int, int>> results_ = std::make_shared<std::map<int, int>>();
    std::shared_ptr<std::mutex> resultsMutex_ = std::make_shared<std::mutex>();
    int interCalls_ = 0;
    int callsSinceInter_ = 0;
    double lastInterAt_ = -1e9;
    bool bannerVisible_ = false;
};

}  // namespace engine
