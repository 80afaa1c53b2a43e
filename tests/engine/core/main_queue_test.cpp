/*
 * Tests a queue that takes tasks from several threads and runs them where it is drained. Two tests
 * drive a MainQueue by hand, and the last goes through a World, whose Step does the draining.
 * Drain returns how many tasks it ran, and Post whether the task was accepted.
 */
#include "engine/core/main_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {

TEST(MainQueueTest, TasksPostedWhileDrainingWaitForTheNextDrain) {
    MainQueue queue;
    std::vector<std::string> ran;
    // Captures itself by reference so that each run posts it once more; a Drain that went on until
    // the queue was empty would never return.
    std::function<void()> again = [&] {
        ran.push_back("again");
        queue.Post(again);
    };
    queue.Post([&] { ran.push_back("first"); });
    queue.Post(again);
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "again"}));
    EXPECT_EQ(queue.pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran.size(), 3u);
}

TEST(MainQueueTest, CloseDropsQueuedAndLaterTasks) {
    MainQueue queue;
    int ran = 0;
    EXPECT_TRUE(queue.Post([&] { ++ran; }));
    queue.Close();
    EXPECT_FALSE(queue.Post([&] { ++ran; }));
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(ran, 0);
}

// Posts from several threads all arrive, each thread's in its own order, and run on the
// thread that steps the world, at its next frame.
TEST(MainQueueTest, PostsFromOtherThreadsRunOnTheMainThreadInOrder) {
    World world;
    constexpr int kThreads = 4, kEach = 200;
    // One list per posting thread, filled without a lock because the tasks all run on the thread
    // that calls Step.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                world.mainQueue().Post([&, t, i] {
                    if (!world.IsMainThread()) offMain++;
                    seen[t].push_back(i);
                });
        });
    // Joining first puts all 800 tasks in the queue before the single Step that has to run them.
    for (auto& th : threads) th.join();
    world.Step(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(offMain.load(), 0);
    for (auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(s[i], i);
    }
}

}  // namespace
