/*
 * Pins down a seeded random generator: its exact sequence, how seeding and copying affect it, and
 * the bounds and spread of the values and points made from it. The sequence tests compare raw
 * 64-bit draws, so no rounding can hide a difference. The statistical tests use fixed seeds, which
 * makes their outcome repeatable despite the tolerances.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/world.h"

namespace engine {
namespace {

// Takes the generator by reference so that each call moves the caller's sequence on; with a copy,
// two calls in a row would return the same values.
std::vector<std::uint64_t> Draw(Random& random, int count) {
    std::vector<std::uint64_t> values;
    for (int i = 0; i < count; ++i) values.push_back(random.NextU64());
    return values;
}

// Reference values from an independent implementation of splitmix64-seeded xoshiro256**.
// If these change, every recorded replay and seeded test changes with them.
TEST(RandomTest, SequenceIsFixedForASeedOnEveryMachine) {
    Random random(42);
    EXPECT_EQ(Draw(random, 4),
              (std::vector<std::uint64_t>{1546998764402558742ull, 6990951692964543102ull,
                                          12544586762248559009ull, 17057574109182124193ull}));
    // Starts over so that Value uses the same draws as above: 1546998764402558742 / 2^64 is about
    // 0.08386.
    random.Seed(42);
    EXPECT_FLOAT_EQ(random.Value(), 0.08386296778917313f);
    EXPECT_FLOAT_EQ(random.Value(), 0.37898024916648865f);
    EXPECT_FLOAT_EQ(random.Value(), 0.6800434589385986f);
}

TEST(RandomTest, SeedRestartsAndCopiesContinueTheSameSequence) {
    Random a(7);
    const std::vector<std::uint64_t> first = Draw(a, 8);
    a.Seed(7);
    EXPECT_EQ(Draw(a, 8), first);
    // Taken 8 draws after seeding, so the copy has to carry the current state and not just the
    // seed.
    Random b = a;
    EXPECT_EQ(Draw(a, 8), Draw(b, 8));
    Random other(8);
    EXPECT_NE(Draw(other, 8), first);
}

TEST(RandomTest, EachRunHasItsOwnSource) {
    {
        World run;
        run.random().Seed(99);
        Random reference(99);
        EXPECT_EQ(Draw(run.random(), 5), Draw(reference, 5));
    }
    // A new run starts from the default seed, whatever the last one drew.
    World next;
    Random reference;
    EXPECT_EQ(Draw(next.random(), 5), Draw(reference, 5));
}

TEST(RandomTest, ValueAndFloatRangeStayWithinInclusiveBounds) {
    Random random(1);
    double sum = 0;
    constexpr int N = 20000;
    for (int i = 0; i < N; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        const float r = random.Range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 4.0f);
        // Bounds in the wrong order are accepted and mean the same interval.
        const float reversed = random.Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    // The mean of 20000 uniform draws strays by about 0.289 / sqrt(20000) = 0.002, so 0.01 leaves
    // room for roughly five times that.
    EXPECT_NEAR(sum / N, 0.5, 0.01);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, IntRangeCoversItsHalfOpenInterval) {
    struct Case {
        // lowest and highest are the extreme values expected, both included, unlike maxExclusive.
        int min, maxExclusive, lowest, highest;
    };
    const Case cases[] = {
        {0, 10, 0, 9},  {-3, 2, -3, 1}, {5, 6, 5, 5}, {5, 5, 5, 5},  // empty interval gives min
        {10, 7, 8, 10},  // reversed: (maxExclusive, min]
    };
    Random random(3);
    for (const Case& c : cases) {
        std::set<int> seen;
        // With at most 10 possible values, 400 draws make it all but impossible to miss one.
        for (int i = 0; i < 400; ++i) seen.insert(random.Range(c.min, c.maxExclusive));
        EXPECT_EQ(*seen.begin(), c.lowest) << c.min << ".." << c.maxExclusive;
        EXPECT_EQ(*seen.rbegin(), c.highest) << c.min << ".." << c.maxExclusive;
        // The ends already match, so the right count proves there is no gap: 10..7 gives 8, 9 and
        // 10, three values.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.highest - c.lowest + 1));
    }
    for (int i = 0; i < 100; ++i) {
        // The width of this interval is 2^32 - 1, which does not fit in an int; computing it as
        // one would overflow.
        const int wide = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(RandomTest, PointsFallInsideOrOnTheirShapes) {
    Random random(11);
    // Evenly spread points cancel out, so each sum divided by N should come close to zero.
    Vector3 sphereSum{0}, onSum{0};
    Vector2 circleSum{0};
    constexpr int N = 5000;
    for (int i = 0; i < N; ++i) {
        const Vector3 inside = random.InsideUnitSphere();
        ASSERT_LE(glm::length(inside), 1.0f + 1e-6f);
        const Vector2 disc = random.InsideUnitCircle();
        ASSERT_LE(glm::length(disc), 1.0f + 1e-6f);
        const Vector3 on = random.OnUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        sphereSum += inside;
        circleSum += disc;
        onSum += on;
    }
    // No direction is favoured.
    EXPECT_LT(glm::length(sphereSum / float(N)), 0.03f);
    EXPECT_LT(glm::length(circleSum / float(N)), 0.03f);
    // The limit is wider here because points on the surface all have length 1 and their average
    // strays further than that of points inside.
    EXPECT_LT(glm::length(onSum / float(N)), 0.05f);
}

}  // namespace
}  // namespace engine
