// The PrefStore contract, run against every implementation.
#include "engine/storage/pref_store.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <memory>
#include <thread>

#include "engine/storage/memory_pref_store.h"
#include "engine/storage/sqlite_pref_store.h"
#include "engine/temp_folder.h"

namespace engine {
namespace {

// Runs one set of typed tests against both the in-memory and the SQLite store, so that the two
// keep to the same behaviour. A factory makes the store, the PrefStoreContract fixture holds both,
// and the typed test bodies reach the store through the PrefStore interface alone. gtest builds a
// new fixture for each test, so no test sees another's store. A plain test at the end covers the
// refusal switch and the write counter, which belong to MemoryPrefStore.
struct MemoryFactory {
    std::unique_ptr<PrefStore> Make() { return std::make_unique<MemoryPrefStore>(); }
};

// The folder is a member and not a local of Make, so that it lasts beyond the call, for as long as
// the store made in it is used.
struct SqliteFactory {
    testing::TempFolder folder{"prefs"};
    std::unique_ptr<PrefStore> Make() {
        auto store = SqlitePrefStore::Open(folder / SqlitePrefStore::FILE_NAME);
        EXPECT_TRUE(store.ok()) << store.status().message();
        return std::move(*store);
    }
};

template <class Factory>
class PrefStoreContract : public ::testing::Test {
  protected:
    // Must stay above store: the factory is then built before it is used and destroyed after the
    // store, so a SQLite file is closed before its folder object goes.
    Factory factory;
    std::unique_ptr<PrefStore> store = factory.Make();
};

using Implementations = ::testing::Types<MemoryFactory, SqliteFactory>;
TYPED_TEST_SUITE(PrefStoreContract, Implementations);

// Keys and values that must be stored as data: quotes, SQL, NUL, non-ASCII, empty.
const std::string AWKWARD[] = {
    "",
    "user.dat",
    "it's \"quoted\"",
    "'); DROP TABLE prefs; --",
    "%_* ? ?1 :name @x $y",
    std::string("nul\0inside", 10),
    "\xc3\xa9t\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87",
    "\xff\xfe not utf-8",
};

TYPED_TEST(PrefStoreContract, EachTypeRoundTripsUnderAnyKey) {
    // The base class depends on the type parameter, so its members are found only through this->.
    PrefStore& store = *this->store;
    for (const std::string& key : AWKWARD) {
        // The value repeats the key around a '|', so awkward bytes are tested in both places. For
        // the 10-byte key with a NUL the value has 21 bytes; a store that cut at the NUL would
        // return "nul".
        ASSERT_TRUE(store.SetString(key, key + "|" + key).ok());
        EXPECT_EQ(store.GetString(key, "default"), key + "|" + key) << key;
        EXPECT_TRUE(store.HasKey(key));
    }
    const std::int32_t ints[] = {0, 1, -1, INT32_MIN, INT32_MAX};
    for (std::int32_t value : ints) {
        ASSERT_TRUE(store.SetInt("n", value).ok());
        // The default 42 is not among the values, so a lost write cannot pass for a stored one.
        EXPECT_EQ(store.GetInt("n", 42), value);
    }
    const float floats[] = {0.0f, -0.0f, 1.0f, 0.1f, -3.75f, FLT_MIN, FLT_MAX, FLT_TRUE_MIN};
    for (float value : floats) {
        ASSERT_TRUE(store.SetFloat("LevelListPosition", value).ok());
        // Compared exactly, without a tolerance: a float widened to double and narrowed again
        // keeps its value, even for 0.1f or the smallest subnormal.
        EXPECT_EQ(store.GetFloat("LevelListPosition", 9.0f), value);
    }
    // An empty string is a stored value and not an absent key, so the default must not come back.
    ASSERT_TRUE(store.SetString("empty", "").ok());
    EXPECT_EQ(store.GetString("empty", "default"), "");
}

TYPED_TEST(PrefStoreContract, AbsentKeysAndOtherTypesGiveTheDefault) {
    PrefStore& store = *this->store;
    EXPECT_FALSE(store.HasKey("SoundOn"));
    EXPECT_EQ(store.GetInt("SoundOn", 1), 1);
    EXPECT_EQ(store.GetFloat("SoundOn", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("SoundOn", "d"), "d");

    // The same 7 is stored under three types. A store that converted between types would return 7
    // or "7" below, where the default is due.
    ASSERT_TRUE(store.SetInt("i", 7).ok());
    ASSERT_TRUE(store.SetFloat("f", 7.0f).ok());
    ASSERT_TRUE(store.SetString("s", "7").ok());
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);

    // Setting another type replaces the value and its type.
    ASSERT_TRUE(store.SetString("i", "now text").ok());
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "now text");
}

TYPED_TEST(PrefStoreContract, DeletesAndListsKeys) {
    PrefStore& store = *this->store;
    ASSERT_TRUE(store.SetInt("b", 1).ok());
    ASSERT_TRUE(store.SetInt("a", 1).ok());
    ASSERT_TRUE(store.SetString("B", "x").ok());
    ASSERT_TRUE(store.SetFloat("\xc3\xa9", 1).ok());
    // Keys come back in order of unsigned bytes, not of insertion: 'B' is 0x42, 'a' 0x61, 'b' 0x62
    // and the last key starts with 0xc3. Ignoring case would put "B" after "a", and comparing
    // signed bytes would put the last key first.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"B", "a", "b", "\xc3\xa9"}));

    ASSERT_TRUE(store.DeleteKey("a").ok());
    // Deleting a key that is not there counts as success.
    ASSERT_TRUE(store.DeleteKey("never there").ok());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 5), 5);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"B", "b", "\xc3\xa9"}));

    ASSERT_TRUE(store.DeleteAll().ok());
    EXPECT_TRUE(store.Keys().empty());
    ASSERT_TRUE(store.SetInt("a", 2).ok()) << "usable after DeleteAll";
    EXPECT_EQ(store.GetInt("a"), 2);
}

TYPED_TEST(PrefStoreContract, WritersOnSeveralThreadsLoseNothing) {
    PrefStore& store = *this->store;
    constexpr int THREADS = 4;
    constexpr int WRITES = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&store, t] {
            for (int i = 0; i < WRITES; ++i) {
                // Each thread writes keys of its own, so the read that follows must return i
                // whatever the others do. No key is shared, which makes the final count 4 * 50 =
                // 200.
                const std::string key = testing::Numbered(testing::Numbered("t", t) + ".", i);
                EXPECT_TRUE(store.SetInt(key, i).ok());
                EXPECT_EQ(store.GetInt(key, -1), i);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(store.Keys().size(), static_cast<std::size_t>(THREADS * WRITES));
}

TEST(MemoryPrefStoreTest, RefusedWritesChangeNothingAndAreNotCounted) {
    MemoryPrefStore store;
    ASSERT_TRUE(store.SetInt("coins", 5).ok());
    store.SetFailWrites(true);
    // Braced initialisers run from left to right, so these five calls happen in the order written.
    // Any one of them would change the value, type or set of keys checked below if it went
    // through.
    const Status refused[] = {store.SetInt("coins", 6), store.SetFloat("coins", 1),
                              store.SetString("x", "y"), store.DeleteKey("coins"),
                              store.DeleteAll()};
    for (const Status& status : refused) {
        EXPECT_EQ(status.code(), StatusCode::IoError);
        EXPECT_FALSE(status.message().empty());
    }
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"coins"});
    // Just the first SetInt counts; the accepted write after the switch is turned off makes it 2.
    EXPECT_EQ(store.WriteCount(), 1);
    store.SetFailWrites(false);
    EXPECT_TRUE(store.SetInt("coins", 6).ok());
    EXPECT_EQ(store.WriteCount(), 2);
}

}  // namespace
}  // namespace engine
