#pragma once
// CurlHttpClient: HttpClient on libcurl, with its own worker thread. Destroying it
// aborts a request in flight (within a fraction of a second) and joins the thread.

#include <atomic>
#include <memory>

#include "engine/platform/http_client.h"
#include "engine/platform/thread_executor.h"

namespace engine {

class MainQueue;

class CurlHttpClient final : public HttpClient {
  public:
    explicit CurlHttpClient(MainQueue& mainQueue);
    ~CurlHttpClient() override;

    void Get(HttpRequest request, Done done) override;
    int requestCount() const override { return requests_; }
    // The work itself, on the calling thread (the worker calls it).
    static HttpResponse Fetch(const HttpRequest& request, const std::atomic<bool>* abort);

  private:
    MainQueue& mainQueue_;
    std::atomic<bool> stopping_{false};
    int requests_ = 0;
    std::unique_ptr<ThreadExecutor> worker_;
};

}  // namespace engine
