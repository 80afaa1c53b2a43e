#pragma once
// Seedable random numbers that give the same sequence for the same seed on every machine
// and standard library: the generator (xoshiro256**, seeded through splitmix64) and every
// mapping from its bits to floats, ranges and points are our own code, not
// std::uniform_*_distribution, whose results differ between libraries.
//
// A Random is a plain value: copying it copies its state, so the copy continues the same
// sequence. Not thread-safe; each thread that needs random numbers owns its source. The
// run's own source is World::random().

#include <array>
#include <cstdint>

#include "engine/math/math.h"

namespace engine {

class Random {
  public:
    // Seed used by a default-constructed source (a World's until the run seeds it).
    static constexpr std::uint64_t DEFAULT_SEED = 0x2545F4914F6CDD1Dull;

    Random() : Random(DEFAULT_SEED) {}
    explicit Random(std::uint64_t seed) { Seed(seed); }

    // Restarts the sequence; the same seed always gives the same sequence.
    void Seed(std::uint64_t seed);

    // The next 64 raw bits.
    std::uint64_t NextU64();
    // Uniform in [0, bound); bound > 0 (asserted). Exactly uniform (rejection sampling).
    std::uint64_t Below(std::uint64_t bound);

    // Uniform in [0, 1], both ends included (24-bit resolution).
    float Value();
    // Uniform in [min, max], both ends included; min > max is allowed and gives [max, min].
    float Range(float min, float max);
    // Uniform integer in [min, maxExclusive). When maxExclusive == min the result is min;
    // when maxExclusive < min it is in (maxExclusive, min].
    int Range(int min, int maxExclusive);
    // Uniform inside (or on) the unit sphere / unit circle.
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();
    // Uniform on the unit sphere: a vector of length 1 (to float precision).
    Vector3 OnUnitSphere();

    // A seed from the operating system's entropy, for runs that should differ.
    static std::uint64_t EntropySeed();

  private:
    // Uniform in [-1, 1].
    float Signed() { return Value() * 2.0f - 1.0f; }

    std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
