// RunLocal: one value per world, fresh in every new world, gone with its world.
#include "engine/core/run_local.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

struct Tracked {
    static inline int alive = 0;
    std::string text = "initial";
    Tracked() { alive++; }
    Tracked(const Tracked& other) : text(other.text) { alive++; }
    ~Tracked() { alive--; }
};

const RunLocal<int> gCount{7};
const RunLocal<Tracked> gTracked;
const RunLocal<int*> gPointer{nullptr};

TEST(RunLocalTest, EachWorldHasItsOwnValueFromTheInitialOne) {
    const int aliveBefore = Tracked::alive;
    {
        World first;
        EXPECT_EQ(*gCount, 7);
        ++gCount;
        gTracked->text = "first";
        World second;  // now current
        EXPECT_EQ(*gCount, 7);
        EXPECT_EQ(gTracked->text, "initial");
        EXPECT_EQ(gCount.Of(first), 8);  // the other world's copy is untouched
        EXPECT_EQ(gTracked.Of(first).text, "first");
    }
    EXPECT_EQ(Tracked::alive, aliveBefore);  // each world took its copy with it
    World third;
    EXPECT_EQ(*gCount, 7);
}

TEST(RunLocalTest, APointerReadsLikeThePointer) {
    World world;
    int value = 3;
    EXPECT_EQ(gPointer, nullptr);
    gPointer = &value;
    EXPECT_EQ(*gPointer, 3);
    int* raw = gPointer;
    EXPECT_EQ(raw, &value);
}

}  // namespace
}  // namespace engine
