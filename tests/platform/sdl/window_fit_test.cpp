/*
 * Checks the arithmetic that places the window: the size and place of a first window, and the
 * correction of a remembered one. Both take the display's usable area and the frame's widths, and
 * give the rectangle inside the frame.
 */
#include "platform/sdl/window_fit.h"

#include <gtest/gtest.h>

namespace mw::sdl {

// gtest finds this through the namespace of DesktopRect, so it stays outside the unnamed one.
void PrintTo(const DesktopRect& r, std::ostream* os) {
    *os << r.x << "," << r.y << " " << r.w << "x" << r.h;
}

namespace {

TEST(WindowFit, TheFirstWindowIsTheLargestPortraitTheUsableHeightHolds) {
    const WindowFrame titleBar{30, 0, 0, 0};
    struct Case {
        const char* name;
        DesktopRect usable;
        WindowFrame frame;
        // Sizes and halves round down: for full HD, 1080 * 9 / 16 = 607.5 gives 607, and (1920 -
        // 607) / 2 = 656.5 gives 656.
        DesktopRect expected;
    } cases[] = {
        // A laptop screen with a 27-pixel panel on top: the 540x960 window would be cut off.
        {"1366x768 with a panel", {0, 27, 1366, 741}, titleBar, {483, 57, 399, 711}},
        {"full HD, no frame", {0, 0, 1920, 1080}, {}, {656, 0, 607, 1080}},
        {"frame on every side", {0, 0, 1920, 1080}, {30, 4, 4, 4}, {666, 30, 588, 1046}},
        {"a second display to the right", {1920, 0, 1280, 1024}, {}, {2272, 0, 576, 1024}},
        // Narrower than 9:16 of its height: the width decides, centred up and down.
        {"a narrow display", {0, 0, 400, 1000}, {}, {0, 144, 400, 711}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DesktopRect r = fitPortraitWindow(c.usable, c.frame);
        EXPECT_EQ(r, c.expected);
        // With its frame it never leaves the usable area.
        EXPECT_GE(r.x - c.frame.left, c.usable.x);
        EXPECT_GE(r.y - c.frame.top, c.usable.y);
        EXPECT_LE(r.x + r.w + c.frame.right, c.usable.x + c.usable.w);
        EXPECT_LE(r.y + r.h + c.frame.bottom, c.usable.y + c.usable.h);
    }
}

TEST(WindowFit, ARememberedPlaceIsBroughtBackInsideTheDisplay) {
    const DesktopRect usable{0, 27, 1366, 741};
    const WindowFrame frame{30, 2, 2, 2};  // room inside: x 2..1364, y 57..766
    struct Case {
        const char* name;
        // Size is settled before place. Past the right edge, x becomes 1364 - 399 = 965. The
        // window from a larger display loses height to 709 but keeps its 1080 width, which fits,
        // so 9:16 is not restored.
        DesktopRect remembered, expected;
    } cases[] = {
        {"inside: as it was", {100, 100, 399, 600}, {100, 100, 399, 600}},
        {"past the right edge", {1200, 100, 399, 600}, {965, 100, 399, 600}},
        {"title bar above the screen", {100, 0, 399, 600}, {100, 57, 399, 600}},
        {"on a display that is gone", {3000, 2000, 399, 600}, {965, 166, 399, 600}},
        {"left on a larger display", {0, 0, 1080, 1920}, {2, 57, 1080, 709}},
        {"shrunk below the smallest", {100, 100, 10, 10}, {100, 100, 180, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keepWindowInside(c.remembered, usable, frame), c.expected);
    }
}

}  // namespace
}  // namespace mw::sdl
