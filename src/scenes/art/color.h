#pragma once
#include <algorithm>
#include <cstdint>

namespace mw::art {

// A straight-alpha colour with float channels in [0, 1].
struct Color {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
};

constexpr Color hex(std::uint32_t rgb, float alpha = 1.f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
            static_cast<float>(rgb & 0xFF) / 255.f, alpha};
}

constexpr Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

constexpr Color withAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// Toward white by k in [0, 1], alpha kept.
constexpr Color lighter(Color c, float k) {
    return mix(c, Color{1.f, 1.f, 1.f, c.a}, k);
}

// Toward a deep plum rather than plain black, so shaded parts keep some warmth.
constexpr Color darker(Color c, float k) {
    return mix(c, Color{0.10f, 0.06f, 0.18f, c.a}, k);
}

// The thin outline colour that goes with a fill colour.
constexpr Color ink(Color c) {
    return darker(c, 0.55f);
}

constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kClear{0.f, 0.f, 0.f, 0.f};

}  // namespace mw::art
