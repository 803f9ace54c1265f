#include "platform/scene/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace mw {
namespace {

// On cards and panels the highlight moves one button a push: Tab (Shift+Tab back), the arrows,
// the D-pad in all four directions, and the stick, which steps once as it is pushed past its
// dead zone and not again while it is held there. In a run the arrows and the stick steer
// instead and only Tab moves it.
TEST(Input, EveryDeviceStepsTheHighlightOnceAPush) {
    struct Case {
        const char* name;
        std::function<void(Input&)> push;
        int step;
        bool alsoInRun = false;
    } cases[] = {
        {"Tab", [](Input& in) { in.key(Key::Tab, true); }, 1, true},
        {"Shift+Tab",
         [](Input& in) {
             in.key(Key::Shift, true);
             in.key(Key::Tab, true);
         },
         -1, true},
        {"Right", [](Input& in) { in.key(Key::Right, true); }, 1},
        {"A", [](Input& in) { in.key(Key::A, true); }, -1},
        {"D-pad down", [](Input& in) { in.padButton(PadButton::Down, true); }, 1},
        {"D-pad up", [](Input& in) { in.padButton(PadButton::Up, true); }, -1},
        {"stick right",
         [](Input& in) {
             in.padStick({0.9f, 0});
         },
         1},
        {"stick left",
         [](Input& in) {
             in.padStick({-0.9f, 0.2f});
         },
         -1},
        {"stick in its dead zone",
         [](Input& in) {
             in.padStick({0.4f, 0});
         },
         0},
    };
    for (const Case& c : cases) {
        for (bool inRun : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inRun ? " in a run" : " on a card"));
            Input in;
            in.setArrowsSteer(inRun);
            c.push(in);
            in.latch();
            EXPECT_EQ(in.highlightStep(), inRun && !c.alsoInRun ? 0 : c.step);
            in.latch();  // held on: no second step
            EXPECT_EQ(in.highlightStep(), 0);
        }
    }
}

// While a full-screen ad takes the input, neither a key's tap nor the steering reach the game.
TEST(Input, AFullScreenAdTakesTheKeysTapsAndSteering) {
    Input in;
    in.setArrowsSteer(true);
    in.key(Key::Space, true);
    in.key(Key::Left, true);
    in.setCaptured(true);
    in.latch();
    EXPECT_FALSE(in.tapBegan());
    EXPECT_EQ(in.steering(), 0);
    in.setCaptured(false);
    EXPECT_EQ(in.steering(), -1);
}

}  // namespace
}  // namespace mw
