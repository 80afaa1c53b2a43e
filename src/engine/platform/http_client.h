#pragma once
// HttpClient: one HTTP GET at a time per call, off the main thread. The answer comes
// back on the main thread (through the World's MainQueue), never blocking a frame.
//
// Limits every request carries: a total time limit (5 s), a cap on the answer's size
// (64 KiB; a larger answer is cut off and fails), at most 3 redirects, and only http and
// https, also for redirects.

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

struct HttpRequest {
    std::string url;
    // Not empty: a POST of this body (the analytics upload) instead of a GET.
    std::string postBody;
    std::string contentType = "application/json";
    float timeoutSeconds = 5.0f;
    std::size_t maxBytes = 64 * 1024;
    int maxRedirects = 3;
};

struct HttpResponse {
    // As a game engine's web request reports its end.
    enum class Result {
        Success,              // an answer with a 2xx status
        ConnectionError,      // no connection, a time-out, a refused redirect
        ProtocolError,        // an answer with a status of 400 or more
        DataProcessingError,  // the answer could not be taken in (too large)
    };
    Result result = Result::ConnectionError;
    long status = 0;  // the HTTP status, 0 when no answer came
    std::string body;
    std::string error;  // empty on success; one line otherwise
};

const char* HttpResultName(HttpResponse::Result result);

class HttpClient {
  public:
    using Done = std::function<void(HttpResponse)>;
    virtual ~HttpClient() = default;
    // Main thread. `done` runs later on the main thread, exactly once, unless the
    // client is destroyed first (the game is going away).
    virtual void Get(HttpRequest request, Done done) = 0;
    // Main thread, at the start of every frame, with the platform time (real time since
    // start-up; simulated in headless runs). Simulated clients answer from here.
    virtual void Advance(double /*platformTime*/) {}
    // Requests started so far.
    virtual int requestCount() const = 0;
};

}  // namespace engine
