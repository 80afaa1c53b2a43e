#include "engine/core/random.h"

#include <cmath>
#include <random>

#include "engine/core/status.h"

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

constexpr std::uint32_t VALUE_STEPS = (1u << 24) - 1;  // floats hold 24 bits exactly

}  // namespace

void Random::Seed(std::uint64_t seed) {
    // splitmix64 never yields an all-zero xoshiro state, which would stick at zero.
    for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
    ANTLINE_ASSERT(bound > 0, "Random::Below needs a bound above zero");
    // Values below `threshold` would make the low residues more likely: draw again.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t r = NextU64();
        if (r >= threshold) return r % bound;
    }
}

float Random::Value() {
    // The top 24 bits give 2^24 equally likely steps from 0 to 1 inclusive, each exact
    // in a float.
    const auto bits = static_cast<std::uint32_t>(NextU64() >> 40);
    return static_cast<float>(bits) / static_cast<float>(VALUE_STEPS);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
    const std::int64_t span = static_cast<std::int64_t>(maxExclusive) - min;
    if (span == 0) return min;
    if (span > 0) return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
    return static_cast<int>(min - static_cast<std::int64_t>(Below(-span)));
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p{Signed(), Signed(), Signed()};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 p{Signed(), Signed()};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 p{Signed(), Signed(), Signed()};
        const float lengthSquared = glm::dot(p, p);
        // Points near the centre have an unreliable direction; points outside the ball
        // would favour the cube's corners.
        if (lengthSquared > 1e-4f && lengthSquared <= 1.0f) return p / std::sqrt(lengthSquared);
    }
}

std::uint64_t Random::EntropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace engine
