#pragma once
// FakeHttpClient: answers from a table, after a latency counted in platform time, with
// no network at all. Headless runs use it (a run without network is the same run
// everywhere) unless a test or a user points the game at a real server; tests set the
// answers they need. An address without an answer fails as an unreachable host.

#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/platform/http_client.h"

namespace engine {

class MainQueue;

class FakeHttpClient final : public HttpClient {
  public:
    // Latency of each answer: uniform in [minLatency, maxLatency] seconds, drawn from
    // a source seeded with `seed`.
    FakeHttpClient(MainQueue& mainQueue, uint64_t seed = 1, float minLatency = 0.05f,
                   float maxLatency = 0.3f);

    void SetAnswer(const std::string& url, HttpResponse response);
    void Get(HttpRequest request, Done done) override;
    void Advance(double platformTime) override;
    int requestCount() const override { return static_cast<int>(urls_.size()); }
    const std::vector<std::string>& requestedUrls() const { return urls_; }

  private:
    struct Pending {
        double due;
        HttpResponse response;
        Done done;
    };
    MainQueue& mainQueue_;
    Random random_;
    float minLatency_, maxLatency_;
    double now_ = 0;
    std::map<std::string, HttpResponse> answers_;
    std::vector<Pending> pending_;
    std::vector<std::string> urls_;
};

}  // namespace engine
