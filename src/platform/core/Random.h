#pragma once
// The one seeded random source of a world: the same seed gives the same sequence on every
// run of the same build.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void Seed(std::uint32_t seed) { gen_.seed(seed); }

    // Uniform in [0, 1).
    float Value() { return static_cast<float>(gen_() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        auto span = static_cast<std::uint32_t>(maxExclusive - min);
        return min + static_cast<int>(gen_() % span);
    }

private:
    std::mt19937 gen_;
};

}  // namespace engine
