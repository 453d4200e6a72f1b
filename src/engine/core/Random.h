#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Seeded random numbers: one stream per engine, so a seed replays a run exactly.
class Random {
  public:
    explicit Random(std::uint64_t seed = 12345) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // Whole number in [minInclusive, maxExclusive); min when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
    }
    // Real number in [min, max].
    float range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(gen_);
    }
    float value() { return range(0.0f, 1.0f); }
    std::mt19937_64& generator() { return gen_; }

  private:
    std::mt19937_64 gen_;
};

}  // namespace engine
