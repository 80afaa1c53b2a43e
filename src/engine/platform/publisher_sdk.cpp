/*
 * Plays the publisher's SDK: Register exposes static methods on the bridge, and those that take a
 * callback answer by posting result codes to the SDK's thread. A wrapper counts the call and
 * checks the callback, then ShowVideo or ShowInter asks a hook for the presenter, and Result
 * delivers SHOW followed by the outcome, or ERROR alone. A refused ad is thus reported through the
 * callback, while the bridge call itself succeeds.
 */
#include "engine/platform/publisher_sdk.h"

#include <mutex>

namespace engine {

namespace {
constexpr int32_t ERROR = 0, SUCC = 1, SHOW = 2, CLOSE = 3;
}

PublisherSdk::PublisherSdk(std::shared_ptr<Executor> thread, PublisherSettings settings,
                           Hooks hooks)
    : thread_(thread), settings_(std::move(settings)), hooks_(std::move(hooks)) {}

std::map<std::string, int> PublisherSdk::results() const {
    static const char* names[] = {"ERROR", "SUCC", "SHOW", "CLOSE", "CLICK"};
    std::lock_guard<std::mutex> lock(*resultsMutex_);
    std::map<std::string, int> out;
    // Codes 0 to 4 get names and others keep their number as text: counts {1: 2, 7: 1} become
    // {SUCC: 2, 7: 1}.
    for (const auto& [code, n] : *results_)
        out[code >= 0 && code <= 4 ? names[code] : std::to_string(code)] += n;
    return out;
}

void PublisherSdk::Result(const JavaRef& callback, int32_t code) {
    // The SDK does not keep its thread alive: once that is gone, or without a callback, the result
    // is dropped and not counted.
    auto thread = thread_.lock();
    if (!thread || !callback) return;
    // The SDK reports on its own thread, as the phone's does.
    thread->Post([callback, code, results = results_, mutex = resultsMutex_] {
        {
            std::lock_guard<std::mutex> lock(*mutex);
            (*results)[code]++;
        }
        (void)callback->Call("onResult", {code});
    });
}

Status PublisherSdk::ShowVideo(const JavaRef& callback) {
    AdPresenter* presenter = hooks_.presenter ? hooks_.presenter() : nullptr;
    if (!presenter) {
        // Nothing can show a video: the player gets nothing and is told so.
        Result(callback, ERROR);
        return Status::Ok();
    }
    AdShowing showing;
    showing.format = AdFormat::Rewarded;
    showing.countdownSeconds = settings_.videoSeconds;
    showing.sequence = calls_["showVideo"];
    // Posted before Present, so SHOW precedes the outcome even if the presenter finishes at once.
    Result(callback, SHOW);
    presenter->Present(
        showing, [this, callback](bool watched) { Result(callback, watched ? SUCC : CLOSE); });
    return Status::Ok();
}

// Counts the attempt before testing it, so refused calls also bring the next interstitial closer.
// With interFreeLevels 5 and interWinsBetween 3, level 5 is refused; at level 6 the third call
// since the last grant passes if interMinSeconds have gone by. A grant restarts both the count and
// the time.
bool PublisherSdk::InterAllowed() {
    callsSinceInter_++;
    const int level = hooks_.levelWon ? hooks_.levelWon() : 0;
    const double now = hooks_.now ? hooks_.now() : 0;
    if (level <= settings_.interFreeLevels) return false;
    if (callsSinceInter_ < settings_.interWinsBetween) return false;
    if (now - lastInterAt_ < settings_.interMinSeconds) return false;
    callsSinceInter_ = 0;
    lastInterAt_ = now;
    return true;
}

Status PublisherSdk::ShowInter(const JavaRef& callback, float seconds) {
    AdPresenter* presenter = hooks_.presenter ? hooks_.presenter() : nullptr;
    if (!InterAllowed() || !presenter) {
        Result(callback, ERROR);
        return Status::Ok();
    }
    AdShowing showing;
    showing.format = AdFormat::Interstitial;
    showing.countdownSeconds = seconds;
    showing.sequence = ++interCalls_;
    Result(callback, SHOW);
    presenter->Present(showing, [this, callback](bool) { Result(callback, CLOSE); });
    return Status::Ok();
}

void PublisherSdk::Register(NativeBridge& bridge) {
    JavaClass cls;
    cls.name = CLASS;
    // Counts even a call whose argument is then refused. An empty reference passes the check, and
    // Result drops it later. The method name is kept as a pointer, so pass a string literal.
    auto withCallback = [this](const char* method, std::function<Status(const JavaRef&)> body) {
        // The engine:: is needed because the member function Result hides the template of that
        // name.
        return [this, method, body](const JavaArgs& args) -> engine::Result<JavaValue> {
            calls_[method]++;
            auto cb = JavaArg<JavaRef>(args, 0, method);
            if (!cb) return cb.status();
            if (Status s = body(*cb); !s) return s;
            return JavaValue{};
        };
    };
    auto plain = [this](const char* method, std::function<Status()> body) {
        return [this, method, body](const JavaArgs&) -> engine::Result<JavaValue> {
            calls_[method]++;
            if (Status s = body(); !s) return s;
            return JavaValue{};
        };
    };
    cls.staticMethods["showVideo"] =
        withCallback("showVideo", [this](const JavaRef& cb) { return ShowVideo(cb); });
    cls.staticMethods["showInter"] = withCallback(
        "showInter", [this](const JavaRef& cb) { return ShowInter(cb, settings_.interSeconds); });
    cls.staticMethods["showInterVideo"] = withCallback("showInterVideo", [this](const JavaRef& cb) {
        return ShowInter(cb, settings_.videoSeconds);
    });
    cls.staticMethods["hideInter"] = plain("hideInter", [] { return Status::Ok(); });
    cls.staticMethods["showBanner"] = withCallback("showBanner", [this](const JavaRef& cb) {
        bannerVisible_ = true;
        if (hooks_.banner) hooks_.banner(true);
        Result(cb, SHOW);
        return Status::Ok();
    });
    cls.staticMethods["hideBanner"] = plain("hideBanner", [this] {
        bannerVisible_ = false;
        if (hooks_.banner) hooks_.banner(false);
        return Status::Ok();
    });
    cls.staticMethods["showPrivacy"] = plain("showPrivacy", [this] {
        // A failure to open the page goes back to the caller; with no hook set the call succeeds
        // and does nothing.
        return hooks_.openUrl ? hooks_.openUrl(settings_.privacyUrl) : Status::Ok();
    });
    cls.staticMethods["jumpLeisureSubject"] = plain("jumpLeisureSubject", [this] {
        return hooks_.openUrl ? hooks_.openUrl(settings_.moreGamesUrl) : Status::Ok();
    });
    bridge.RegisterClass(std::move(cls));
}

}  // namespace engine
