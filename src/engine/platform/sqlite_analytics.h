#pragma once
// SqliteAnalytics: the game's analytics service. Events are kept in the data folder, in
// one SQLite file of their own ("analytics.sqlite"):
//     events(id INTEGER PRIMARY KEY AUTOINCREMENT, time REAL NOT NULL, name TEXT NOT NULL,
//            param TEXT, value TEXT)
// with `time` in seconds since 1970 (UTC) and `param`/`value` the one named parameter, or
// NULL.
//
// Never blocking a frame: CustomEvent only adds the event to a batch in memory. At the
// start of a frame (Advance) a batch that holds `batchSize` events, or whose first event
// is `flushSeconds` old, goes to the service's own thread ("antline-stats"), which writes
// it in one transaction. The main thread never waits for the disk.
//
// Bounded: the table keeps the newest `maxEvents` events (the oldest are deleted first);
// the events waiting in memory for the thread are held to the same number, the oldest
// dropped first, so a store that falls behind never grows without end.
//
// Upload, only when `endpoint` is set (off by default): after each write the thread sends
// the stored events, oldest first and at most 4 batches at a time, as one JSON POST
//     {"events": [{"time": 1700000000.5, "name": "attemp_request_reward",
//                  "params": {"placement": "coin_in_shop"}}, ...]}
// and deletes the events of a POST that was answered with a 2xx status; the others stay
// and go with the next write. The web request has the usual limits (http_client.h).
//
// Failures never reach the game: a file that is not a SQLite database, or is damaged, is
// moved aside ("analytics.sqlite.bad-<UTC time>") and a fresh one made; a store that
// still cannot be opened or written loses the events of that batch (counted in lost(),
// with one warning in the log per kind of failure). Nothing else is touched: the player's
// record lives in the preference store, another file.
//
// Destruction writes what is still in memory, then stops the thread (an upload in flight
// is abandoned within a fraction of a second).

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/analytics_service.h"
#include "engine/platform/service_settings.h"

struct sqlite3;

namespace engine {

class ThreadExecutor;

class SqliteAnalytics final : public AnalyticsService {
  public:
    static constexpr const char* FILE_NAME = "analytics.sqlite";
    // Sends one JSON body to `url` on the calling thread; true when it was taken (2xx).
    // `abort` turns true when the service is being destroyed.
    using Uploader = std::function<bool(const std::string& url, const std::string& json,
                                        const std::atomic<bool>& abort)>;
    // Seconds since 1970 (UTC), read on the main thread when an event is recorded.
    using Now = std::function<double()>;

    // `upload` defaults to a POST through libcurl.
    SqliteAnalytics(std::filesystem::path file, AnalyticsSettings settings, Now now,
                    Uploader upload = nullptr);
    ~SqliteAnalytics() override;
    SqliteAnalytics(const SqliteAnalytics&) = delete;
    SqliteAnalytics& operator=(const SqliteAnalytics&) = delete;

    void Advance(double platformTime) override;

    // Main thread: hands the batch in memory to the thread now.
    void Flush();
    // Blocks until the thread has done everything handed to it so far (tests).
    void WaitIdle();
    // Events that never reached the store (it could not be written, or fell behind).
    int64_t lost() const { return lost_.load(); }
    // Events written to the store so far.
    int64_t written() const { return written_.load(); }
    // Events the endpoint has taken so far.
    int64_t uploaded() const { return uploaded_.load(); }
    const std::filesystem::path& file() const { return file_; }

  protected:
    void Store(AnalyticsEvent event) override;

  private:
    struct Row {
        double time = 0;
        AnalyticsEvent event;
    };
    // On the thread.
    bool OpenStore();
    void Drain();
    void Write(const std::vector<Row>& rows);
    void Upload();
    void Warn(int kind, const std::string& message);

    std::filesystem::path file_;
    AnalyticsSettings settings_;
    Now now_;
    Uploader upload_;

    // Main thread.
    std::vector<Row> pending_;
    double firstPendingAt_ = -1;  // platform time of the batch's first event
    double platformTime_ = 0;

    // Handed to the thread, not yet written; the thread takes them all at once.
    std::mutex queueMutex_;
    std::deque<Row> queue_;
    std::atomic<bool> drainPosted_{false};
    std::atomic<int64_t> lost_{0};
    std::atomic<int64_t> written_{0};
    std::atomic<int64_t> uploaded_{0};
    std::atomic<bool> stopping_{false};

    // The thread's own.
    sqlite3* db_ = nullptr;
    unsigned warned_ = 0;  // kinds of failure already in the log

    std::unique_ptr<ThreadExecutor> thread_;  // last: stopped before the rest goes
};

}  // namespace engine
