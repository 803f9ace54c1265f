#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

#include "platform/scene/input.h"
#include "platform/sdl/input_mapping.h"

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

// A click or a touch on a bar beside the screen presses nothing, and its release lets nothing go.
TEST(Letterbox, PressesOnTheBarsTouchNothing) {
    const Letterbox box = fitLetterbox(900, 800);  // the screen spans x 225..675
    struct Case {
        const char* name;
        float x, y;
        bool presses;
    } cases[] = {
        {"left bar", 100, 400, false},
        {"right bar", 800, 400, false},
        {"screen's left edge", 225, 400, true},
        {"past the right edge", 675, 400, false},
        {"middle", 450, 400, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool touch : {false, true}) {
            Input input;
            InputMapping mapping;
            SDL_Event down{}, up{};
            if (touch) {
                down.type = SDL_FINGERDOWN;
                up.type = SDL_FINGERUP;
                down.tfinger.x = up.tfinger.x = c.x / 900;
                down.tfinger.y = up.tfinger.y = c.y / 800;
                down.tfinger.touchId = up.tfinger.touchId = 1;
            } else {
                down.type = SDL_MOUSEBUTTONDOWN;
                up.type = SDL_MOUSEBUTTONUP;
                down.button.button = up.button.button = SDL_BUTTON_LEFT;
                down.button.x = up.button.x = static_cast<int>(c.x);
                down.button.y = up.button.y = static_cast<int>(c.y);
            }
            mapping.handle(down, input, box, 900, 800);
            input.latch();
            EXPECT_EQ(input.rawPressHeld(), c.presses) << (touch ? "touch" : "mouse");
            mapping.handle(up, input, box, 900, 800);
            input.latch();
            EXPECT_FALSE(input.rawPressHeld());
        }
    }
}

}  // namespace
}  // namespace mw::sdl
