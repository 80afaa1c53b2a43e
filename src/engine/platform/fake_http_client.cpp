/*
 * Holds each prepared answer until platform time reaches its due moment, then passes it to the
 * main queue. Get fixes both answer and latency at once; Advance only releases them.
 */
#include "engine/platform/fake_http_client.h"

#include "engine/core/main_queue.h"

namespace engine {

FakeHttpClient::FakeHttpClient(MainQueue& mainQueue, uint64_t seed, float minLatency,
                               float maxLatency)
    : mainQueue_(mainQueue), random_(seed), minLatency_(minLatency), maxLatency_(maxLatency) {}

void FakeHttpClient::SetAnswer(const std::string& url, HttpResponse response) {
    answers_[url] = std::move(response);
}

void FakeHttpClient::Get(HttpRequest request, Done done) {
    urls_.push_back(request.url);
    HttpResponse response;
    if (auto it = answers_.find(request.url); it != answers_.end()) {
        // Copied now, so a later SetAnswer does not change a request already waiting.
        response = it->second;
    } else {
        response.result = HttpResponse::Result::ConnectionError;
        response.error = "Cannot resolve destination host";
    }
    // Drawn for unknown addresses too, so each request uses one draw.
    const double due = now_ + random_.Range(minLatency_, maxLatency_);
    pending_.push_back({due, std::move(response), std::move(done)});
}

void FakeHttpClient::Advance(double platformTime) {
    now_ = platformTime;
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].due > now_) {
            ++i;
            continue;
        }
        Pending p = std::move(pending_[i]);
        // The index stays put because erasing moves the next entry into this place. Answers due
        // together are posted in request order.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        mainQueue_.Post([done = std::move(p.done), response = std::move(p.response)]() mutable {
            done(std::move(response));
        });
    }
}

}  // namespace engine
