/*
 * Runs web requests with libcurl on a worker thread and delivers the answers through the main
 * queue. Get posts a task that calls Fetch, and Fetch performs the whole transfer and sorts its
 * end into one of the four results. The flag stopping_ links the destructor to the worker: it ends
 * a transfer in flight and keeps a finished one from being delivered. Fetch uses no client state,
 * so it can also be called directly.
 */
#include "engine/platform/curl_http_client.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/main_queue.h"

namespace engine {
namespace {

// State shared by Fetch and its two curl callbacks; it lives on Fetch's stack for the length of
// the transfer.
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* abort = nullptr;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never grows past the cap: with maxBytes 65536, an
    // answer of exactly 65536 bytes passes and one more byte fails.
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with CURLE_WRITE_ERROR
    }
    t->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A non-zero return makes curl abort the transfer. A null flag means the transfer cannot be
    // cancelled this way.
    return t->abort && t->abort->load() ? 1 : 0;
}

void GlobalInitOnce() {
    // Both the constructor and Fetch come here, possibly on different threads; call_once keeps the
    // global set-up to a single run.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

const char* HttpResultName(HttpResponse::Result result) {
    switch (result) {
        case HttpResponse::Result::Success:
            return "Success";
        case HttpResponse::Result::ConnectionError:
            return "ConnectionError";
        case HttpResponse::Result::ProtocolError:
            return "ProtocolError";
        case HttpResponse::Result::DataProcessingError:
            return "DataProcessingError";
    }
    return "?";
}

CurlHttpClient::CurlHttpClient(MainQueue& mainQueue)
    : mainQueue_(mainQueue), worker_(std::make_unique<ThreadExecutor>("antline-web")) {
    GlobalInitOnce();
}

CurlHttpClient::~CurlHttpClient() {
    // Must be set before the join, or the destructor would wait for the running transfer to end by
    // itself.
    stopping_ = true;
    worker_.reset();  // joins; a transfer in flight sees `stopping_` at its next progress call
}

void CurlHttpClient::Get(HttpRequest request, Done done) {
    requests_++;
    worker_->Post([this, request = std::move(request), done = std::move(done)]() mutable {
        HttpResponse response = Fetch(request, &stopping_);
        if (stopping_) return;
        // The queued task captures only the callback and the answer, not the client, so it does
        // not depend on the client's lifetime.
        mainQueue_.Post([done = std::move(done), response = std::move(response)]() mutable {
            done(std::move(response));
        });
    });
}

HttpResponse CurlHttpClient::Fetch(const HttpRequest& request, const std::atomic<bool>* abort) {
    GlobalInitOnce();
    HttpResponse out;
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "could not start a web request";
        return out;
    }
    Transfer t;
    t.maxBytes = request.maxBytes;
    t.abort = abort;
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_slist* headers = nullptr;
    if (request.postBody.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        // Curl keeps this pointer without copying the body, so request must stay unchanged until
        // the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.postBody.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.postBody.size()));
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker thread: no SIGALRM for time-outs
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    // A redirect may not lead to a file, a local socket or any other scheme.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Refuses an answer whose announced length is over the cap; OnData counts the bytes for
    // answers that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Curl calls the progress function only when NOPROGRESS is off; without this line an abort
    // would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Antline");

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // The status must be read before cleanup frees the handle, and the header list may be freed
    // only after the transfer.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);

    out.status = status;
    // Comes before the general check because OnData's refusal also ends with a curl error, which
    // would otherwise be reported as ConnectionError.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        out.result = HttpResponse::Result::DataProcessingError;
        out.error = "answer larger than " + std::to_string(request.maxBytes) + " bytes";
        return out;
    }
    if (code != CURLE_OK) {
        out.result = HttpResponse::Result::ConnectionError;
        out.error = errorText[0] ? errorText : curl_easy_strerror(code);
        return out;
    }
    if (status >= 400) {
        out.result = HttpResponse::Result::ProtocolError;
        out.error = "HTTP/1.1 " + std::to_string(status);
        out.body = std::move(t.body);
        return out;
    }
    out.result = HttpResponse::Result::Success;
    out.body = std::move(t.body);
    return out;
}

}  // namespace engine
