/*
 * Carries analytics events from the main thread into an SQLite table and, when an endpoint is set,
 * from there to a server. Store gathers events in a pending batch; Flush, called when the batch is
 * full or old enough, moves it to a queue under a lock and posts Drain. Drain and what it calls
 * run on the store's own thread, which alone uses the database handle. Advance must be called
 * regularly, as the age of a batch is checked only there. Events dropped on the way are counted in
 * lost_.
 */
#include "engine/platform/sqlite_analytics.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/curl_http_client.h"
#include "engine/platform/thread_executor.h"
#include "engine/storage/sqlite_pref_store.h"

namespace engine {
namespace {

// Kinds of failure, each warned about once.
enum Failure : unsigned { OPEN = 1, WRITE = 2, UPLOAD = 4 };

// Uploads at most this many batches in one POST.
constexpr int kUploadBatches = 4;

bool DefaultUpload(const std::string& url, const std::string& json,
                   const std::atomic<bool>& abort) {
    HttpRequest request;
    request.url = url;
    request.postBody = json;
    const HttpResponse r = CurlHttpClient::Fetch(request, &abort);
    return r.result == HttpResponse::Result::Success;
}

// Runs `sql` (no parameters); false with the error in `error`.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // The text has to be copied before sqlite3_free; when SQLite gives none, the handle's last
    // error stands in.
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare leaves stmt null, which operator bool reports; finalising null does
    // nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
};

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqliteAnalytics::SqliteAnalytics(std::filesystem::path file, AnalyticsSettings settings, Now now,
                                 Uploader upload)
    : file_(std::move(file)),
      settings_(std::move(settings)),
      now_(std::move(now)),
      upload_(upload ? std::move(upload) : Uploader(DefaultUpload)),
      thread_(std::make_unique<ThreadExecutor>("antline-stats")) {
    // Upload multiplies batchSize into a LIMIT, where 0 would select nothing and a negative value
    // everything.
    if (settings_.batchSize < 1) settings_.batchSize = 1;
    if (settings_.maxEvents < 1) settings_.maxEvents = 1;
    // Opened at once, so a store that cannot be used is in the log from the start.
    thread_->Post([this] { OpenStore(); });
}

SqliteAnalytics::~SqliteAnalytics() {
    // What is still in memory is written; an upload in flight is let go.
    Flush();
    // Set after the flush, so the last rows are still written, but Drain skips a new upload and
    // one in progress is handed this flag as its abort signal.
    stopping_ = true;
    thread_->Post([this] {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    });
    thread_->WaitIdle();
    thread_.reset();
}

void SqliteAnalytics::Store(AnalyticsEvent event) {
    if (pending_.empty()) firstPendingAt_ = platformTime_;
    pending_.push_back({now_ ? now_() : 0.0, std::move(event)});
    // Held to the store's own bound: the oldest go first.
    if (static_cast<int64_t>(pending_.size()) > settings_.maxEvents) {
        // Reached only when batchSize is above maxEvents: with 32 and 10, the eleventh event
        // pushes out the first, and the ten left wait for Advance.
        pending_.erase(pending_.begin());
        lost_++;
    }
    if (static_cast<int>(pending_.size()) >= settings_.batchSize) Flush();
}

void SqliteAnalytics::Advance(double platformTime) {
    platformTime_ = platformTime;
    if (!pending_.empty() && platformTime - firstPendingAt_ >= settings_.flushSeconds) Flush();
}

void SqliteAnalytics::Flush() {
    if (pending_.empty()) return;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        for (Row& r : pending_) queue_.push_back(std::move(r));
        // A thread this far behind (a slow disk) loses the oldest events, not the newest.
        while (static_cast<int64_t>(queue_.size()) > settings_.maxEvents) {
            queue_.pop_front();
            lost_++;
        }
    }
    pending_.clear();
    // One posted Drain empties the whole queue, so none is added while one is waiting.
    if (!drainPosted_.exchange(true)) thread_->Post([this] { Drain(); });
}

void SqliteAnalytics::Drain() {
    // Cleared before the queue is taken, so rows added after that post a new Drain. Cleared later,
    // rows queued in between could stay behind with no task to fetch them.
    drainPosted_ = false;
    std::vector<Row> rows;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        rows.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        queue_.clear();
    }
    if (rows.empty()) return;
    Write(rows);
    if (!settings_.endpoint.empty() && db_ && !stopping_) Upload();
}

// Waits for posted work only; events still in the pending batch are not flushed by it.
void SqliteAnalytics::WaitIdle() {
    thread_->WaitIdle();
}

void SqliteAnalytics::Warn(int kind, const std::string& message) {
    if (warned_ & static_cast<unsigned>(kind)) return;
    warned_ |= static_cast<unsigned>(kind);
    Log::Warning("Analytics store '" + file_.string() + "': " + message);
}

bool SqliteAnalytics::OpenStore() {
    // Write calls this for each batch, so a store that failed to open is tried again.
    if (db_) return true;
    auto open = [this](std::string& error) {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(file_.c_str(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close(db);
            return rc;
        }
        sqlite3_busy_timeout(db, 2000);
        const char* schema =
            "PRAGMA journal_mode=WAL;"
            "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "time REAL NOT NULL, name TEXT NOT NULL, param TEXT, value TEXT);";
        // SQLite reads the file only when a statement needs it, so a damaged file usually shows
        // here and not at the open above.
        if (!Exec(db, schema, error)) {
            const int code = sqlite3_errcode(db);
            sqlite3_close(db);
            return code == SQLITE_OK ? SQLITE_ERROR : code;
        }
        db_ = db;
        return SQLITE_OK;
    };
    std::string error;
    int rc = open(error);
    // Other failures, such as a locked file or missing rights, leave the file where it is.
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
        // Not ours to keep as it is, nor to delete: aside, and a fresh store.
        auto aside = SqlitePrefStore::MoveAside(file_);
        if (aside) {
            Log::Warning("Analytics store '" + file_.string() + "' was damaged (" + error +
                         "); moved to '" + aside->string() + "', starting a new one");
            rc = open(error);
        } else {
            error = aside.status().message();
        }
    }
    if (rc != SQLITE_OK) Warn(OPEN, "cannot be opened (" + error + "); events are lost");
    return rc == SQLITE_OK;
}

void SqliteAnalytics::Write(const std::vector<Row>& rows) {
    if (!OpenStore()) {
        lost_ += static_cast<int64_t>(rows.size());
        return;
    }
    std::string error;
    // Taking the write lock at once makes a busy database fail here, before rows are inserted. The
    // batch is one transaction, counted as a whole as written or as lost.
    bool ok = Exec(db_, "BEGIN IMMEDIATE", error);
    if (ok) {
        Statement insert(db_, "INSERT INTO events(time, name, param, value) VALUES(?, ?, ?, ?)");
        ok = static_cast<bool>(insert);
        for (size_t i = 0; ok && i < rows.size(); ++i) {
            const Row& r = rows[i];
            // A stepped statement has to be reset before it takes new values.
            sqlite3_reset(insert.stmt);
            sqlite3_bind_double(insert.stmt, 1, r.time);
            BindText(insert.stmt, 2, r.event.name);
            if (r.event.param) {
                BindText(insert.stmt, 3, r.event.param->first);
                BindText(insert.stmt, 4, r.event.param->second);
            } else {
                sqlite3_bind_null(insert.stmt, 3);
                sqlite3_bind_null(insert.stmt, 4);
            }
            ok = sqlite3_step(insert.stmt) == SQLITE_DONE;
        }
        if (!ok) error = sqlite3_errmsg(db_);
    }
    if (ok) {
        // The newest maxEvents stay.
        Statement trim(db_, "DELETE FROM events WHERE id <= (SELECT max(id) FROM events) - ?");
        ok = static_cast<bool>(trim);
        if (ok) {
            sqlite3_bind_int64(trim.stmt, 1, settings_.maxEvents);
            ok = sqlite3_step(trim.stmt) == SQLITE_DONE;
        }
        if (!ok) error = sqlite3_errmsg(db_);
    }
    std::string ignored;
    if (ok && Exec(db_, "COMMIT", error)) {
        written_ += static_cast<int64_t>(rows.size());
        return;
    }
    // Its own error goes to a separate string, so the warning names the first failure; with no
    // transaction open it merely fails.
    Exec(db_, "ROLLBACK", ignored);
    lost_ += static_cast<int64_t>(rows.size());
    Warn(WRITE, "cannot be written (" + error + "); events are lost");
}

void SqliteAnalytics::Upload() {
    Statement select(db_, "SELECT id, time, name, param, value FROM events ORDER BY id LIMIT ?");
    if (!select) return;
    // By default 32 * 4, so up to 128 events go per Drain, oldest first; a longer backlog takes
    // several.
    sqlite3_bind_int64(select.stmt, 1, static_cast<int64_t>(settings_.batchSize) * kUploadBatches);
    nlohmann::json events = nlohmann::json::array();
    int64_t lastId = -1;
    auto text = [&](int column) {
        const unsigned char* t = sqlite3_column_text(select.stmt, column);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    while (sqlite3_step(select.stmt) == SQLITE_ROW) {
        lastId = sqlite3_column_int64(select.stmt, 0);
        nlohmann::json e = {{"time", sqlite3_column_double(select.stmt, 1)}, {"name", text(2)}};
        if (sqlite3_column_type(select.stmt, 3) != SQLITE_NULL) e["params"] = {{text(3), text(4)}};
        events.push_back(std::move(e));
    }
    if (events.empty()) return;
    // Text that is not valid UTF-8 gets replacement characters here; by default dump would throw.
    const std::string body = nlohmann::json{{"events", events}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!upload_(settings_.endpoint, body, stopping_)) {
        Warn(UPLOAD, "the upload to '" + settings_.endpoint + "' failed; the events stay stored");
        return;
    }
    Statement remove(db_, "DELETE FROM events WHERE id <= ?");
    if (!remove) return;
    // The select was ordered by id, so this removes just the rows that were sent, and only once
    // the upload has succeeded.
    sqlite3_bind_int64(remove.stmt, 1, lastId);
    if (sqlite3_step(remove.stmt) == SQLITE_DONE) uploaded_ += static_cast<int64_t>(events.size());
}

}  // namespace engine
