#pragma once
#include <cstdint>
#include <random>

namespace mw {

// Seeded random numbers with the game's ranges: integers from [a, b) (b never drawn; an empty
// range gives a), floats from [a, b] (both ends can be drawn).
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }

    int range(int a, int b) {
        if (b <= a) return a;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
        return static_cast<int>(a + static_cast<std::int64_t>(engine_() % span));
    }
    float range(float a, float b) {
        // 24 random bits over 0..2^24 inclusive, so both ends are reachable.
        const std::uint32_t bits = static_cast<std::uint32_t>(engine_() % ((1u << 24) + 1));
        const float u = static_cast<float>(bits) / static_cast<float>(1u << 24);
        return a + (b - a) * u;
    }
    std::mt19937_64& engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

}  // namespace mw
