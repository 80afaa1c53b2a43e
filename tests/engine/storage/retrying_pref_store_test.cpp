// Writes the store below refuses are held, read back, and tried again on a growing
// schedule until they are in; nothing held is ever dropped.
#include "engine/storage/retrying_pref_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/storage/memory_pref_store.h"
#include "engine/storage/sqlite_pref_store.h"
#include "engine/temp_folder.h"

namespace engine {
namespace {

// Drives RetryingPrefStore with a clock the test sets by hand and a memory store that can be told
// to refuse writes, so the schedule is stepped through without sleeping. A refused write is held,
// and reads answer from what is held before they look below. RetryPending hands held writes down
// when they are due, while Flush does so without waiting for the schedule. The last test puts a
// real SQLite file below and locks it from a second connection.
class RetryingPrefStoreTest : public ::testing::Test {
  protected:
    RetryingPrefStoreTest() {
        auto memory = std::make_unique<MemoryPrefStore>();
        // The pointer is taken before ownership moves into the store. It stays valid while the
        // store lives and lets a test change or inspect the lower store directly.
        below = memory.get();
        store = std::make_unique<RetryingPrefStore>(std::move(memory), [this] { return now; });
    }

    // The clock lambda reads this field at each call, so assigning to it is how time passes.
    double now = 100;
    MemoryPrefStore* below = nullptr;
    std::unique_ptr<RetryingPrefStore> store;
};

TEST_F(RetryingPrefStoreTest, WritesGoStraightThroughWhileTheStoreTakesThem) {
    EXPECT_TRUE(store->SetString("user.dat", "{}").ok());
    EXPECT_TRUE(store->SetInt("SoundOn", 0).ok());
    EXPECT_EQ(below->GetString("user.dat"), "{}");
    EXPECT_EQ(below->GetInt("SoundOn", 1), 0);
    EXPECT_EQ(store->PendingWrites(), 0u);
}

TEST_F(RetryingPrefStoreTest, ARefusedWriteIsHeldReadBackAndRetriedOnAGrowingSchedule) {
    // Stored below before the refusals start, so that the held deletion later has something to
    // hide.
    ASSERT_TRUE(store->SetString("kept", "old").ok());
    below->SetFailWrites(true);
    const Status refused = store->SetString("user.dat", R"({"coins":1})");
    EXPECT_EQ(refused.code(), StatusCode::Unavailable);
    EXPECT_NE(refused.message().find("held in memory"), std::string::npos) << refused.message();
    below->SetFailWrites(false);

    // Later writes wait with the held one, even though the store would take them now.
    const int writesBefore = below->WriteCount();
    EXPECT_FALSE(store->SetString("user.dat", R"({"coins":2})").ok());
    EXPECT_FALSE(store->SetFloat("LevelListPosition", 0.5f).ok());
    EXPECT_FALSE(store->DeleteKey("kept").ok());
    EXPECT_EQ(below->WriteCount(), writesBefore);
    // Four writes were refused but three are pending: the second value for user.dat took the place
    // of the first, as held writes are kept per key.
    EXPECT_EQ(store->PendingWrites(), 3u);
    EXPECT_EQ(store->GetString("user.dat"), R"({"coins":2})");
    EXPECT_FLOAT_EQ(store->GetFloat("LevelListPosition"), 0.5f);
    EXPECT_FALSE(store->HasKey("kept"));
    // The list merges both layers: held keys are added, and "kept" is left out although the store
    // below still has it.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"LevelListPosition", "user.dat"}));

    // Not due yet: the store below is left alone.
    now += RetryingPrefStore::FIRST_RETRY_SECONDS / 2;
    store->RetryPending();
    EXPECT_EQ(below->WriteCount(), writesBefore);

    // Due, but refused again: the wait doubles each time, up to its cap.
    below->SetFailWrites(true);
    double waited = RetryingPrefStore::FIRST_RETRY_SECONDS;
    // The first refusal came at 100, so the first retry is due one FIRST_RETRY_SECONDS later.
    now = 100 + waited;
    // With F as the first wait, the waits run 2F, 4F, 8F and so on until the cap. Eight doublings
    // reach 256F, and the check after the loop needs that to be enough to arrive at
    // MAX_RETRY_SECONDS.
    for (int attempt = 0; attempt < 8; ++attempt) {
        store->RetryPending();
        const double next = std::min(waited * 2, RetryingPrefStore::MAX_RETRY_SECONDS);
        now += next - 0.01;
        // The lower store is made willing for this early call, so that a retry made too soon would
        // succeed and show as fewer than three pending writes.
        below->SetFailWrites(false);
        store->RetryPending();  // just before the next try is due
        EXPECT_EQ(store->PendingWrites(), 3u) << attempt;
        below->SetFailWrites(true);
        now += 0.01;
        waited = next;
    }
    EXPECT_DOUBLE_EQ(waited, RetryingPrefStore::MAX_RETRY_SECONDS);

    below->SetFailWrites(false);
    // The last pass left the clock at the due time, so this call tries at once.
    store->RetryPending();
    EXPECT_EQ(store->PendingWrites(), 0u);
    EXPECT_EQ(below->GetString("user.dat"), R"({"coins":2})");
    EXPECT_FLOAT_EQ(below->GetFloat("LevelListPosition"), 0.5f);
    EXPECT_FALSE(below->HasKey("kept"));
    EXPECT_TRUE(store->SetInt("after", 1).ok());  // straight through again
}

TEST_F(RetryingPrefStoreTest, AHeldDeleteAllWipesWhatCameBeforeItOnly) {
    ASSERT_TRUE(store->SetString("a", "1").ok());
    below->SetFailWrites(true);
    // "a" is already below and "b" is merely held; the wipe has to cover both, while "c", set
    // after it, must survive.
    EXPECT_FALSE(store->SetString("b", "2").ok());
    EXPECT_FALSE(store->DeleteAll().ok());
    EXPECT_FALSE(store->SetString("c", "3").ok());
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"c"});
    EXPECT_FALSE(store->HasKey("a"));
    below->SetFailWrites(false);
    // The clock has not moved since the refusal, so no retry is due. Flush tries all the same,
    // even with a time of zero.
    EXPECT_TRUE(store->Flush(0));
    EXPECT_EQ(below->Keys(), std::vector<std::string>{"c"});
}

TEST_F(RetryingPrefStoreTest, FlushGivesUpAfterItsTimeAndKeepsWhatItHolds) {
    below->SetFailWrites(true);
    EXPECT_FALSE(store->SetString("user.dat", "{}").ok());
    EXPECT_FALSE(store->Flush(0));
    EXPECT_EQ(store->PendingWrites(), 1u);
    EXPECT_NE(store->lastError().find("refused the write of 'user.dat'"), std::string::npos)
        << store->lastError();
    below->SetFailWrites(false);
    EXPECT_TRUE(store->Flush(0));
    // A successful flush also clears the error left by the failed one.
    EXPECT_TRUE(store->lastError().empty());
}

// The case the game meets: another program keeps the SQLite file locked for writing.
TEST(RetryingSqliteStoreTest, ALockFromAnotherConnectionOnlyDelaysTheWrite) {
    testing::TempFolder folder{"retry-lock"};
    const auto file = folder / SqlitePrefStore::FILE_NAME;
    auto opened = SqlitePrefStore::Open(file);
    ASSERT_TRUE(opened.ok()) << opened.status().message();
    (*opened)->SetWriteTimeout(SqlitePrefStore::FRAME_WRITE_TIMEOUT_MS);
    double now = 0;
    RetryingPrefStore store(std::move(*opened), [&] { return now; });

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything, and keeps it
    // until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const Status held = store.SetString("user.dat", R"({"coins":400})");
    EXPECT_EQ(held.code(), StatusCode::Unavailable);
    EXPECT_NE(held.message().find("locked"), std::string::npos) << held.message();
    EXPECT_EQ(store.GetString("user.dat"), R"({"coins":400})");

    now += RetryingPrefStore::FIRST_RETRY_SECONDS;
    store.RetryPending();
    EXPECT_EQ(store.PendingWrites(), 1u);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    // The retry at F failed and doubled the wait, so the next one is due 2F later, at 3F.
    now += RetryingPrefStore::FIRST_RETRY_SECONDS * 2;
    store.RetryPending();
    EXPECT_EQ(store.PendingWrites(), 0u);
    // Read from the lower store, because the wrapper gave this same answer while the write was
    // still held.
    EXPECT_EQ(store.below().GetString("user.dat"), R"({"coins":400})");
    sqlite3_close(other);
}

}  // namespace
}  // namespace engine
