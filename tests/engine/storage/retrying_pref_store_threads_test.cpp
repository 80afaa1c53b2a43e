// The retrying store keeps the PrefStore promise that any thread may call it: writes
// from several threads, some refused and held, all end up in the store below.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/storage/memory_pref_store.h"
#include "engine/storage/retrying_pref_store.h"
#include "engine/temp_folder.h"

namespace engine {
namespace {

TEST(RetryingPrefStoreThreadsTest, WritesFromManyThreadsAreNeitherLostNorTorn) {
    auto memory = std::make_unique<MemoryPrefStore>();
    MemoryPrefStore& below = *memory;
    std::atomic<double> now{0};
    RetryingPrefStore store(std::move(memory), [&] { return now.load(); });

    constexpr int kThreads = 4, kKeys = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            for (int k = 0; k < kKeys; ++k) {
                if (k % 50 == 0) below.FailNextWrites(3);  // the store refuses now and then
                (void)store.SetInt(testing::Numbered("t" + std::to_string(t) + "-", k), k);
                store.RetryPending();
                (void)store.GetInt("t0-0");
                now = now + 0.1;
            }
        });
    }
    for (std::thread& w : writers) w.join();
    ASSERT_TRUE(store.Flush(1));
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(below.GetInt(testing::Numbered("t" + std::to_string(t) + "-", k), -1), k);
}

}  // namespace
}  // namespace engine
