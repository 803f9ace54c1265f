#pragma once
#include <algorithm>

namespace mw::sdl {

// Where a window goes on the desktop: plain arithmetic on the display's usable area (the screen
// less the panels and docks) and the frame the window manager draws around the window. Rects
// are the window's inside, as SDL places and sizes it.
struct DesktopRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const DesktopRect&, const DesktopRect&) = default;
};

struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;  // title bar and borders, in pixels
};

// Below this the game's texts cannot be read; SDL keeps the window at least this large.
constexpr int kSmallestWindowWidth = 180;
constexpr int kSmallestWindowHeight = 320;

// The largest 9:16 window whose frame fits the usable area, centred in it. On a display too
// narrow for the height it takes the width instead; it is never larger than the usable area
// unless that is smaller than the smallest window.
inline DesktopRect fitPortraitWindow(const DesktopRect& usable, const WindowFrame& frame) {
    const int roomW = usable.w - frame.left - frame.right;
    const int roomH = usable.h - frame.top - frame.bottom;
    int h = std::max(kSmallestWindowHeight, roomH);
    int w = h * 9 / 16;
    if (w > roomW) {
        w = std::max(kSmallestWindowWidth, roomW);
        h = w * 16 / 9;
    }
    return {usable.x + frame.left + (roomW - w) / 2, usable.y + frame.top + (roomH - h) / 2, w, h};
}

// The place and size the player left the window at, brought inside the usable area with its
// frame (the display may have shrunk or gone since): no larger than the room, no part off it.
inline DesktopRect keepWindowInside(const DesktopRect& remembered, const DesktopRect& usable,
                                    const WindowFrame& frame) {
    const int roomW = std::max(kSmallestWindowWidth, usable.w - frame.left - frame.right);
    const int roomH = std::max(kSmallestWindowHeight, usable.h - frame.top - frame.bottom);
    const int w = std::clamp(remembered.w, kSmallestWindowWidth, roomW);
    const int h = std::clamp(remembered.h, kSmallestWindowHeight, roomH);
    const int left = usable.x + frame.left, top = usable.y + frame.top;
    const int x = std::clamp(remembered.x, left, std::max(left, left + roomW - w));
    const int y = std::clamp(remembered.y, top, std::max(top, top + roomH - h));
    return {x, y, w, h};
}

}  // namespace mw::sdl
