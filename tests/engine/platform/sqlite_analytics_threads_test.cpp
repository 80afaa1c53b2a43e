// The analytics store: batches written on its own thread, bounded, damaged or unwritable
// files, and the upload (to a fake sender, and once through libcurl to a local server).
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/sqlite_analytics.h"
#include "engine/temp_folder.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// One row of the events table as text. The defaulted comparison lets a test check a whole list of
// rows, order included, with a single EXPECT_EQ.
struct StoredEvent {
    std::string name, param, value;
    bool operator==(const StoredEvent&) const = default;
};

// The rows of the store, oldest first, read with a connection of the test's own.
std::vector<StoredEvent> Rows(const fs::path& file) {
    std::vector<StoredEvent> out;
    sqlite3* db = nullptr;
    // Opening read-only never creates the file, so a missing store reads as no rows. SQLite
    // usually hands back a handle even when opening fails, which is why it is closed on this path
    // too.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, param, value FROM events ORDER BY id", -1, &stmt, nullptr);
    // Reads one column of the current row. A NULL becomes "-", so an event without a parameter
    // compares as {name, "-", "-"} and stays distinct from one with empty text.
    auto text = [&](int c) {
        const unsigned char* t = sqlite3_column_text(stmt, c);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string("-");
    };
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) out.push_back({text(0), text(1), text(2)});
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// Small limits make each rule reachable with a few events: a batch is 3 events, an event may wait
// 2 seconds, and 10 events are kept. Tests adjust settings before calling Make().
class SqliteAnalyticsTest : public ::testing::Test {
  protected:
    SqliteAnalyticsTest() : log(LogCapture::Stderr::Silence) {
        settings.batchSize = 3;
        settings.flushSeconds = 2;
        settings.maxEvents = 10;
    }
    std::unique_ptr<SqliteAnalytics> Make(SqliteAnalytics::Uploader upload = nullptr) {
        // The clock is frozen, so a stored time can be compared exactly. A null uploader selects
        // the store's own sender.
        return std::make_unique<SqliteAnalytics>(
            file(), settings, [] { return 1700000000.0; }, std::move(upload));
    }
    fs::path file() const { return tmp.Path() / SqliteAnalytics::FILE_NAME; }
    // The range is half open: Record(a, 0, 3) adds e0, e1 and e2. The numbers in the names later
    // show which events survived.
    static void Record(SqliteAnalytics& a, int from, int to) {
        for (int i = from; i < to; ++i) a.CustomEvent({"e" + std::to_string(i), std::nullopt});
    }

    LogCapture log;
    engine::testing::TempFolder tmp{"analytics"};
    AnalyticsSettings settings;
};

TEST_F(SqliteAnalyticsTest, EventsAreWrittenInBatchesOffTheMainThread) {
    auto a = Make();
    a->CustomEvent({"attemp_request_reward", std::nullopt});
    a->CustomEvent({"level_3_win", std::make_pair(std::string("placement"), std::string("x"))});
    // Advance() takes the time reached, not a step: 1.9 is still short of the 2-second limit.
    a->Advance(1.9);
    // Without waiting for the thread, a count of zero could just mean that it had not run yet.
    a->WaitIdle();
    EXPECT_EQ(a->written(), 0) << "neither a full batch nor old enough";
    a->CustomEvent({"enter_chest_room", std::nullopt});  // the batch is full
    a->WaitIdle();
    EXPECT_EQ(a->written(), 3);
    a->CustomEvent({"late", std::nullopt});
    a->Advance(3.0);
    a->WaitIdle();
    EXPECT_EQ(a->written(), 3) << "its first event is 1.1 s old";
    // "late" was recorded at 1.9, so at 4.0 it is 2.1 s old and goes out although its batch holds
    // a single event.
    a->Advance(4.0);
    a->WaitIdle();
    EXPECT_EQ(a->written(), 4);
    a->CustomEvent({"at quit", std::nullopt});
    a.reset();  // what is in memory is written at the end
    EXPECT_EQ(Rows(file()), (std::vector<StoredEvent>{{"attemp_request_reward", "-", "-"},
                                                      {"level_3_win", "placement", "x"},
                                                      {"enter_chest_room", "-", "-"},
                                                      {"late", "-", "-"},
                                                      {"at quit", "-", "-"}}));
}

TEST_F(SqliteAnalyticsTest, TheStoreKeepsTheNewestEventsOnly) {
    auto a = Make();
    // Nine rounds, the last holding e24 alone, so Flush() is needed to push out that partial
    // batch. Waiting in each round keeps the queue in memory far below its bound, which leaves
    // trimming of the file as the one thing under test.
    for (int i = 0; i < 25; i += 3) {
        Record(*a, i, std::min(i + 3, 25));
        a->Flush();
        a->WaitIdle();
    }
    const int64_t lost = a->lost();
    a.reset();
    // Old rows trimmed from the file do not count as lost. Of 25 events the last 10 stay, e15 to
    // e24.
    EXPECT_EQ(lost, 0);
    const std::vector<StoredEvent> rows = Rows(file());
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front().name, "e15");
    EXPECT_EQ(rows.back().name, "e24");
}

// A thread held up (here by a slow upload) never lets the waiting events grow past the
// bound: the oldest go, the newest are written once it is free.
TEST_F(SqliteAnalyticsTest, EventsWaitingForABusyThreadAreBoundedTooOldestFirst) {
    settings.endpoint = "https://collect.antline.example/events";
    std::mutex mutex;
    std::condition_variable cv;
    bool inUpload = false, release = false;
    // Runs on the store's thread and uses the locals above by reference, so they are declared
    // before the store and outlive it. It ignores the stop flag: nothing but release ends its
    // wait.
    auto a = Make([&](const std::string&, const std::string&, const std::atomic<bool>&) {
        std::unique_lock<std::mutex> lock(mutex);
        inUpload = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
        return false;
    });
    Record(*a, 0, 3);  // written, then the upload holds the thread
    {
        // Recording more before the upload has begun would let the thread take some of those
        // events, and the number lost would vary from run to run.
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait(lock, [&] { return inUpload; });
    }
    // 24 events, e3 to e26, meet a bound of 10, so the oldest 14, e3 to e16, are dropped. When e17
    // to e26 are written later, the file's own limit pushes out e0 to e2.
    Record(*a, 3, 27);
    a->Flush();
    EXPECT_EQ(a->lost(), 14) << "24 waited for a bound of 10";
    {
        // Must come before a.reset(), which has to get the waiting events written by a thread that
        // is still blocked in the uploader.
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    cv.notify_all();
    a.reset();
    const std::vector<StoredEvent> rows = Rows(file());
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front().name, "e17");
    EXPECT_EQ(rows.back().name, "e26");
}

TEST_F(SqliteAnalyticsTest, AStoreThatCannotBeWrittenLosesTheEventsAndNothingElse) {
    fs::create_directories(file());  // where the file should be, a folder
    auto a = Make();
    // Seven events make two full batches and one left over, which Flush() hands on. More than one
    // write can fail, yet a single warning is expected.
    Record(*a, 0, 7);
    a->Flush();
    a->WaitIdle();
    EXPECT_EQ(a->written(), 0);
    EXPECT_EQ(a->lost(), 7);
    EXPECT_EQ(a->events().size(), 7u) << "the run still knows what happened";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "warned once";
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "events are lost"));
    EXPECT_TRUE(fs::is_directory(file())) << "left as it was";
}

TEST_F(SqliteAnalyticsTest, ADamagedStoreIsMovedAsideAndANewOneStarted) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the store opens it.
    std::ofstream(file()) << "not a database at all, but somebody's file";
    auto a = Make();
    Record(*a, 0, 3);
    a.reset();
    EXPECT_EQ(Rows(file()).size(), 3u);
    // Counts by prefix, leaving the rest of the name free. Exactly one match means the damaged
    // file was kept, and moved once.
    int aside = 0;
    for (const auto& e : fs::directory_iterator(tmp.Path()))
        if (e.path().filename().string().rfind("analytics.sqlite.bad-", 0) == 0) aside++;
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "was damaged"));
}

TEST_F(SqliteAnalyticsTest, NothingIsSentWithoutAnEndpoint) {
    // A plain int will do because it is read only after the store is gone.
    int sent = 0;
    auto a = Make([&](const std::string&, const std::string&, const std::atomic<bool>&) {
        sent++;
        return true;
    });
    Record(*a, 0, 6);
    a.reset();
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(Rows(file()).size(), 6u);
}

// The sender is a fake on the store's thread; it takes what it is given or refuses it.
TEST_F(SqliteAnalyticsTest, UploadedEventsLeaveTheStoreAndRefusedOnesGoLater) {
    settings.endpoint = "https://collect.antline.example/events";
    std::mutex mutex;
    std::vector<std::string> names;
    // Read by the uploader on the store's thread and changed by the test, hence under the mutex on
    // both sides.
    bool refuse = true;
    auto a = Make([&](const std::string& url, const std::string& json, const std::atomic<bool>&) {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(url, settings.endpoint);
        if (refuse) return false;
        const nlohmann::json parsed = nlohmann::json::parse(json);
        for (const auto& e : parsed["events"]) names.push_back(e["name"]);
        return true;
    });
    Record(*a, 0, 3);
    a->WaitIdle();
    EXPECT_EQ(Rows(file()).size(), 3u) << "refused: kept";
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "upload"));
    {
        std::lock_guard<std::mutex> lock(mutex);
        refuse = false;
    }
    // The next batch brings the refused events along. The exact list of names below shows that
    // each of the six arrived once, in order.
    Record(*a, 3, 6);
    a->WaitIdle();
    // This count matters because Rows() also returns nothing for a file it cannot open.
    EXPECT_EQ(a->uploaded(), 6);
    EXPECT_TRUE(Rows(file()).empty());
    // Declared after the store, so the lock is released before the store's destructor runs and
    // cannot block an uploader that needs the mutex.
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(names, (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4", "e5"}));
}

TEST_F(SqliteAnalyticsTest, TheUploadIsOneJsonPost) {
    httplib::Server server;
    std::mutex mutex;
    std::string body, type;
    server.Post("/events", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex);
        body = req.body;
        type = req.get_header_value("Content-Type");
        res.status = 204;
    });
    // The system picks a free port, so tests running side by side do not collide.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    for (int i = 0; i < 2000 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    settings.endpoint = "http://127.0.0.1:" + std::to_string(port) + "/events";
    auto a = Make();  // the real sender
    a->CustomEvent({"enter_chest_room", std::nullopt});
    a->CustomEvent(
        {"Show_RewardedVideo", std::make_pair(std::string("where"), std::string("shop"))});
    a->CustomEvent({"level_1_win", std::nullopt});
    // The third event filled the batch. Waiting here covers the upload too, so the server can be
    // stopped without cutting off the request.
    a->WaitIdle();
    // listen_after_bind() returns only once the server is stopped, so joining first would hang.
    server.stop();
    serving.join();

    EXPECT_EQ(a->uploaded(), 3);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(type, "application/json");
    // With exceptions turned off, bad JSON gives a discarded value, and the next check fails
    // showing the body instead of throwing.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    ASSERT_TRUE(json.is_object()) << body;
    ASSERT_EQ(json["events"].size(), 3u);
    EXPECT_EQ(json["events"][1]["name"], "Show_RewardedVideo");
    EXPECT_EQ(json["events"][1]["params"]["where"], "shop");
    EXPECT_EQ(json["events"][0]["time"], 1700000000.0);
}

}  // namespace
