#pragma once
#include <algorithm>
#include <cmath>

#include "platform/scene/math.h"

namespace mw::sdl {

// The game's portrait screen, 1080 x 1920 logical units, fitted into a window of any shape with
// bars on the long side. Everything here is plain arithmetic, shared by drawing and input.
constexpr float kLogicalWidth = 1080;
constexpr float kLogicalHeight = 1920;

// The letterboxed area in window (or renderer output) pixels, origin at the top-left corner.
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;
    // Output pixels per logical unit.
    float scale() const { return static_cast<float>(w) / kLogicalWidth; }
    friend bool operator==(const Letterbox&, const Letterbox&) = default;
};

inline Letterbox fitLetterbox(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const float s = std::min(width / kLogicalWidth, height / kLogicalHeight);
    Letterbox box;
    box.w = std::max(1, static_cast<int>(std::lround(kLogicalWidth * s)));
    box.h = std::max(1, static_cast<int>(std::lround(kLogicalHeight * s)));
    box.x = (width - box.w) / 2;
    box.y = (height - box.h) / 2;
    return box;
}

// A window point (top-left origin, y down) as the game's pointer: pixels of the letterboxed
// screen with the origin at its bottom-left corner and y up. Points on the bars fall outside
// 0..w / 0..h; a press that begins there is not passed on (see onScreen).
inline Vec2 windowToGame(const Letterbox& box, float windowX, float windowY) {
    return {windowX - static_cast<float>(box.x), static_cast<float>(box.y + box.h) - windowY};
}

// Whether a window point falls on the game's screen rather than on a bar beside it.
inline bool onScreen(const Letterbox& box, float windowX, float windowY) {
    return windowX >= static_cast<float>(box.x) && windowX < static_cast<float>(box.x + box.w) &&
           windowY >= static_cast<float>(box.y) && windowY < static_cast<float>(box.y + box.h);
}

}  // namespace mw::sdl
