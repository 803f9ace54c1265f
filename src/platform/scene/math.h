/*
 * Small float value types for vectors and colours, with blends between them. The vector and colour
 * blends go through the scalar lerp component by component, so its clamping holds for them too.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace mw {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact comparison without tolerance, so values reached by different arithmetic may differ.
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    Vec2 xy() const { return {x, y}; }
};

// Colour channels in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color a, Color b) = default;
    // Bits above the low 24 are ignored and alpha is taken unclamped: 0xFF8000 gives r 1, g 128 /
    // 255 (about 0.5) and b 0.
    static Color rgb(unsigned hex, float alpha = 1) {
        return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
    }
};

inline float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

// Blends are linear per component with the parameter clamped to [0, 1].
inline float lerp(float a, float b, float t) {
    // From 2 to 6, t = 0.25 gives 2 * 0.75 + 6 * 0.25 = 3; t = 1.5 is cut to 1 and gives 6.
    t = clamp01(t);
    return a * (1 - t) + b * t;  // exact at both ends
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}
inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace mw
