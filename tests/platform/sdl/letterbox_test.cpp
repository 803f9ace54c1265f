#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

namespace mw::sdl {
namespace {

TEST(Letterbox, FitsThePortraitScreenInAnyWindow) {
    struct Case {
        int w, h;
        Letterbox expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // the phone shape: no bars
        {1080, 1920, {0, 0, 1080, 1920}},  // the logical size itself
        {900, 800, {225, 0, 450, 800}},    // wide: bars left and right
        {400, 1000, {0, 144, 400, 711}},   // tall: bars above and below
        {1, 1, {0, 0, 1, 1}},              // never an empty screen for a live window
        {0, 960, {}},                      // a minimised window has no screen
        {-5, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(fitLetterbox(c.w, c.h), c.expected);
    }
}

TEST(Letterbox, PointerHasItsOriginAtTheBottomLeftOfTheScreen) {
    const Letterbox box = fitLetterbox(900, 800);  // the screen spans x 225..675
    EXPECT_EQ(windowToGame(box, 225, 800), (Vec2{0, 0}));
    EXPECT_EQ(windowToGame(box, 675, 0), (Vec2{450, 800}));
    EXPECT_EQ(windowToGame(box, 450, 600), (Vec2{225, 200}));
    // On the bars: outside the screen, so it presses nothing.
    EXPECT_LT(windowToGame(box, 100, 400).x, 0);
}

}  // namespace
}  // namespace mw::sdl
