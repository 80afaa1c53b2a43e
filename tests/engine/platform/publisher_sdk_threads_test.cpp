// The publisher's SDK on its own thread: the interstitial's fairness caps, what each show
// call reports through the proxy, and the pages it opens.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/publisher_sdk.h"
#include "engine/platform/thread_executor.h"

namespace {

using namespace engine;

// Stands in for the game's NativeCallback: notes the codes, on whatever thread they come.
class Codes final : public JavaProxy {
  public:
    Codes() : JavaProxy(PublisherSdk::CALLBACK_INTERFACE) {}
    Result<JavaValue> Invoke(const std::string& method, const JavaArgs& args) override {
        // If the first argument is missing or is not an integer, nothing is noted and the call
        // still returns an empty value.
        auto code = JavaArg<int32_t>(args, 0, method);
        // The codes arrive on the SDK's thread while the test's thread may be taking them, so both
        // sides hold the lock.
        std::lock_guard<std::mutex> lock(mutex_);
        if (method == "onResult" && code) codes_.push_back(*code);
        return JavaValue{};
    }
    std::vector<int32_t> Take() {
        std::lock_guard<std::mutex> lock(mutex_);
        // Hands over the list and leaves an empty one behind, so a code is not returned twice.
        return std::exchange(codes_, {});
    }

  private:
    std::mutex mutex_;
    std::vector<int32_t> codes_;
};

// Closes every ad at once, watched.
class InstantPresenter final : public AdPresenter {
  public:
    void Present(const AdShowing& showing, std::function<void(bool)> closed) override {
        shown.push_back(showing.format);
        // Closing from inside Present means the whole show, from opening to result, is over
        // without a further event. True reports the ad as watched.
        closed(true);
    }
    std::vector<AdFormat> shown;
};

class PublisherSdkTest : public ::testing::Test {
  protected:
    // The log is captured without printing, so a test can look up an expected error without
    // cluttering the output.
    PublisherSdkTest() : log(LogCapture::Stderr::Silence) {
        PublisherSdk::Hooks hooks;
        // The hooks read the fixture's members when they are called, so a test can set level or
        // now and the next show call sees the new value.
        hooks.presenter = [this] { return &presenter; };
        hooks.levelWon = [this] { return level; };
        hooks.now = [this] { return now; };
        hooks.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return Status::Ok();
        };
        hooks.banner = [this](bool visible) { banner.push_back(visible); };
        sdk = std::make_unique<PublisherSdk>(thread, PublisherSettings{}, hooks);
        sdk->Register(bridge);
    }
    // Calls `method` with a fresh proxy and returns the codes it reported.
    std::vector<int32_t> Show(const char* method) {
        // With a proxy per call, codes from an earlier show cannot mix with this one's.
        auto proxy = std::make_shared<Codes>();
        EXPECT_TRUE(bridge.CallStatic(PublisherSdk::CLASS, method, {JavaRef(proxy)}).ok());
        // The show runs on the SDK's own thread. Taking the codes before that thread is idle could
        // find the list still empty.
        thread->WaitIdle();
        return proxy->Take();
    }

    LogCapture log;
    std::shared_ptr<ThreadExecutor> thread = std::make_shared<ThreadExecutor>("test-pub");
    NativeBridge bridge;
    InstantPresenter presenter;
    std::unique_ptr<PublisherSdk> sdk;
    int level = 1;
    double now = 0;
    std::vector<std::string> opened;
    std::vector<bool> banner;
};

// Result codes as the proxy receives them. The rewarded test writes the code for a watched ad as a
// plain 1.
constexpr int32_t ERROR = 0, SHOW = 2, CLOSE = 3;

TEST_F(PublisherSdkTest, InterstitialsKeepToTheFairnessCaps) {
    struct Win {
        int level;
        double at;
        bool shown;
        const char* why;
    };
    // The order of the rows matters, because wins are counted since the last ad shown. Win 7 is
    // the third since win 4 and comes 90 s later, so it shows. Win 10 is also a third win but only
    // 30 s after the last ad; it is held back, and win 11 shows at 185 - 120 = 65 s. The replays
    // at 400 and 500 show nothing themselves but still count towards win 13.
    const Win wins[] = {
        {1, 0, false, "first three levels are free"},
        {2, 10, false, "first three levels are free"},
        {3, 20, false, "first three levels are free"},
        {4, 30, true, "the fourth win"},
        {5, 100, false, "one per three wins"},
        {6, 110, false, "one per three wins"},
        {7, 120, true, "third win since, 90 s later"},
        {8, 130, false, "one per three wins"},
        {9, 140, false, "one per three wins"},
        {10, 150, false, "third win since, but only 30 s later"},
        {11, 185, true, "65 s later"},
        {12, 300, false, "one per three wins"},
        {2, 400, false, "a replay of a free level"},
        {3, 500, false, "a replay of a free level"},
        {13, 600, true, "the fourth win since (replays count)"},
    };
    for (const Win& w : wins) {
        SCOPED_TRACE(std::to_string(w.level) + " at " + std::to_string(w.at) + ": " + w.why);
        // Level and time have to be set before the call, since the SDK asks for them through its
        // hooks.
        level = w.level;
        now = w.at;
        // A shown ad reports SHOW and then CLOSE, while one held back reports a single ERROR.
        const std::vector<int32_t> expected =
            w.shown ? std::vector<int32_t>{SHOW, CLOSE} : std::vector<int32_t>{ERROR};
        EXPECT_EQ(Show("showInter"), expected);
    }
    EXPECT_EQ(presenter.shown.size(), 4u);
    // Refused calls are counted too: 15 calls for 4 ads shown.
    EXPECT_EQ(sdk->calls().at("showInter"), 15);
}

TEST_F(PublisherSdkTest, EachShowCallReportsThroughItsProxy) {
    // The presenter closes the ad at once as watched, so both codes are there when the thread goes
    // idle.
    EXPECT_EQ(Show("showVideo"), (std::vector<int32_t>{SHOW, 1}));  // watched: SUCC
    EXPECT_EQ(presenter.shown, std::vector<AdFormat>{AdFormat::Rewarded});
    EXPECT_EQ(Show("showBanner"), std::vector<int32_t>{SHOW});
    EXPECT_TRUE(bridge.CallStatic(PublisherSdk::CLASS, "hideBanner").ok());
    // The hook notes both changes in order, shown and then hidden.
    EXPECT_EQ(banner, (std::vector<bool>{true, false}));
    EXPECT_FALSE(sdk->bannerVisible());

    // A show call without its proxy is refused at the call, and logged.
    EXPECT_FALSE(bridge.CallStatic(PublisherSdk::CLASS, "showVideo").ok());
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "showVideo: argument 0"));
}

TEST_F(PublisherSdkTest, PagesOpenThroughTheUrlOpener) {
    EXPECT_TRUE(bridge.CallStatic(PublisherSdk::CLASS, "showPrivacy").ok());
    EXPECT_TRUE(bridge.CallStatic(PublisherSdk::CLASS, "jumpLeisureSubject").ok());
    // The fixture builds the SDK with default settings, so the addresses are compared with a
    // default object, in the order of the calls.
    EXPECT_EQ(opened, (std::vector<std::string>{PublisherSettings{}.privacyUrl,
                                                PublisherSettings{}.moreGamesUrl}));
}

}  // namespace
