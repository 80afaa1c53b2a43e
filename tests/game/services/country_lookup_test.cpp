// The country lookup of Ads against a small HTTP server on 127.0.0.1 that the test
// starts (port 0: the system picks a free one), through the real web client.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/curl_http_client.h"
#include "engine/platform/platform_services.h"
#include "game/services/ads.h"
#include "support/boot_fixture.h"

namespace {

using game::Ads;

// Runs the server on a thread of its own for as long as the object lives. The constructor returns
// once the accept loop runs (or after its wait of about 2 s), so Url can be used at once.
class GeoServer {
  public:
    GeoServer() {
        server_.Get("/pk", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"status":"success","countryCode":"PK"})", "application/json");
        });
        server_.Get("/500", [](const httplib::Request&, httplib::Response& r) {
            r.status = 500;
            r.set_content("oops", "text/plain");
        });
        server_.Get("/garbage", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<html>not json</html>", "text/html");
        });
        server_.Get("/nokey", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"country":"Pakistan"})", "application/json");
        });
        // This is well-formed JSON with the right key, so only the check of the code itself can
        // refuse it.
        server_.Get("/badcode", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"countryCode":"../x"})", "application/json");
        });
        // The body is 204,800 spaces and then a good answer. JSON allows leading blanks, so
        // nothing but the size can make this lookup fail.
        server_.Get("/huge", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(200 * 1024, ' ') + R"({"countryCode":"PK"})",
                          "application/json");
        });
        // 70 waits of 100 ms make about 7 s. The flag is read before each wait, so a handler still
        // running at the end of the test holds up the shutdown by about 100 ms at most.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
            // Longer than the client's 5 s limit; let go as soon as the test ends.
            for (int i = 0; i < 70 && !stopping_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            r.set_content(R"({"countryCode":"PK"})", "application/json");
        });
        // Bound (and listening) before the accept loop starts: early requests wait in the
        // socket's backlog.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server whose accept loop runs.
        for (int i = 0; i < 2000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: the flag lets a waiting /slow handler go, stop() ends the accept loop,
    // and only then can join() return. Joining first would wait forever, and destroying the thread
    // unjoined would end the process.
    ~GeoServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    // Atomic because the test's thread writes it while a server thread reads it in the /slow
    // handler.
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    std::thread thread_;
};

class CountryLookupTest : public testing_support::BootFixture {
  protected:
    // The real client is put in before a test calls Boot, because the start itself may already
    // look up the country. It is given the main queue, which is why an answer needs frames to
    // arrive.
    CountryLookupTest() {
        engine::PlatformServices::Get(world()).SetHttp(
            std::make_unique<engine::CurlHttpClient>(world().mainQueue()));
    }
    // The environment belongs to the whole process, so an address left in it would reach the tests
    // that run after this one.
    ~CountryLookupTest() override { unsetenv(engine::ServiceSettings::GEO_URL_ENV); }
    // Takes effect for lookups that start afterwards, so call it before Boot or GetCountryCode.
    // The 1 lets a later call replace the earlier address, which the loop over failing addresses
    // relies on.
    void PointAt(const std::string& url) {
        setenv(engine::ServiceSettings::GEO_URL_ENV, url.c_str(), 1);
    }
    engine::HttpClient& http() { return engine::PlatformServices::Get(world()).http(); }
    // Steps frames (with a little real time for the server) until `done`, at most 8 s.
    bool StepUntil(const std::function<bool()>& done) {
        // 8 s is more than the client's limit of 5 s, so the slow case ends with the client's own
        // failure and not with this deadline. A steady clock is not moved by changes to the system
        // time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more, so a result that came with the last frame before the deadline still
        // counts.
        return done();
    }

    // As a member of the derived fixture it is destroyed before the base fixture, so the server
    // has stopped before the base part is torn down.
    GeoServer server;
};

TEST_F(CountryLookupTest, AnAnswerIsCachedLowerCaseAndPicksTheTestAds) {
    PointAt(server.Url("/pk"));
    Boot();
    ASSERT_TRUE(StepUntil([] { return Ads::Instance()->initialized; }));
    EXPECT_EQ(Ads::UserCountryCode, "pk");
    EXPECT_EQ(prefs().GetString(Ads::COUNTRY_CODE_KEY, ""), "pk");
    bool event = false;
    for (const auto& e : engine::PlatformServices::Get(world()).analytics().events())
        event |= e.name == "use_test_ads_pk";
    EXPECT_TRUE(event);
    // The test ads are the values a default-made AdsConfig holds, so a fresh one serves as the
    // expected value.
    EXPECT_EQ(Ads::Instance()->adsConfig.googleRewardUnitIdAndroid,
              game::AdsConfig{}.googleRewardUnitIdAndroid);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "rilka: countryCode: pk"));
}

// A cached code makes no request; a stored value that is no code counts as none.
TEST_F(CountryLookupTest, ACachedCodeMakesNoRequest) {
    struct Case {
        const char* cached;
        const char* country;  // after the start
        int requests;
    };
    // The stored "de" is used as it is. "../x" and "d" are not two letters, so each costs one
    // request, and the "pk" that comes back replaces the stored value.
    const Case cases[] = {{"de", "de", 0}, {"../x", "pk", 1}, {"d", "pk", 1}};
    PointAt(server.Url("/pk"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cached);
        Restart();
        // Done again after each Restart, as the constructor's client went to the world before it.
        // A new client also starts its request count at zero, so the count below belongs to this
        // case alone.
        engine::PlatformServices::Get(world()).SetHttp(
            std::make_unique<engine::CurlHttpClient>(world().mainQueue()));
        (void)prefs().SetString(Ads::COUNTRY_CODE_KEY, c.cached);
        Boot();
        ASSERT_TRUE(StepUntil([] { return Ads::Instance()->initialized; }));
        EXPECT_EQ(Ads::UserCountryCode, c.country);
        EXPECT_EQ(prefs().GetString(Ads::COUNTRY_CODE_KEY, ""), c.country);
        EXPECT_EQ(http().requestCount(), c.requests);
    }
}

TEST_F(CountryLookupTest, FailedLookupsLeaveNoCountryAndStoreNothing) {
    (void)prefs().SetString(Ads::COUNTRY_CODE_KEY, "de");  // the start needs no network
    Boot();
    std::string down;
    {
        // The inner block starts a server just to get a port and stops it at the closing brace.
        // The address kept in `down` then leads to a port where that server no longer listens.
        GeoServer gone;
        down = gone.Url("/pk");
    }
    struct Case {
        const char* name;
        std::string url;
        const char* logged;  // a debug line that starts so, or none
    };
    const Case cases[] = {
        {"server down", down, "Error: "},
        {"HTTP 500", server.Url("/500"), "HTTP Error: "},
        {"not JSON", server.Url("/garbage"), nullptr},
        {"no countryCode", server.Url("/nokey"), nullptr},
        {"not two letters", server.Url("/badcode"), nullptr},
        {"too large", server.Url("/huge"), "Error: "},
        {"slower than 5 s", server.Url("/slow"), "Error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)prefs().DeleteKey(Ads::COUNTRY_CODE_KEY);
        // The country is held in memory as well as in the preferences, and both are emptied so
        // that a value from the start or an earlier case cannot pass for this one's result.
        Ads::UserCountryCode->clear();
        log.Clear();
        PointAt(c.url);
        bool done = false;
        // A value no lookup returns, so the empty string expected below must have come through the
        // callback.
        std::string code = "?";
        Ads::Instance()->GetCountryCode([&](std::string got) {
            code = std::move(got);
            done = true;
        });
        // The callback writes to locals of this loop by reference, so the test waits for it before
        // the case ends.
        ASSERT_TRUE(StepUntil([&] { return done; }));
        EXPECT_EQ(code, "");
        EXPECT_EQ(Ads::UserCountryCode, "");
        EXPECT_EQ(prefs().GetString(Ads::COUNTRY_CODE_KEY, ""), "");
        if (c.logged) {
            EXPECT_TRUE(log.ContainsFragment(engine::LogLevel::Debug, c.logged));
        }
        EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "get online"));
    }
}

}  // namespace
