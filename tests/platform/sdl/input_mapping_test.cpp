#include "platform/sdl/input_mapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/device/device.h"
#include "platform/scene/input.h"

namespace mw::sdl {
namespace {

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event keyEvent(SDL_Keycode sym, bool down, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The window's comings and goings reach the game as focus, judged at the end of each batch.
TEST(InputMapping, TheGameHearsOfFocusOnlyWhenTheWindowIsAwayAtTheEndOfABatch) {
    struct Case {
        const char* name;
        std::vector<std::vector<SDL_WindowEventID>> batches;
        bool lostInLastFrame, focusedAtEnd;
    } cases[] = {
        // SDL hides and shows the window again while it makes the renderer: no pause at start.
        {"start-up",
         {{SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN,
           SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_GAINED}},
         false,
         true},
        {"focus lost", {{SDL_WINDOWEVENT_FOCUS_LOST}}, true, false},
        {"minimised", {{SDL_WINDOWEVENT_MINIMIZED}}, true, false},
        {"hidden", {{SDL_WINDOWEVENT_HIDDEN}}, true, false},
        {"minimised and unfocused: one loss",
         {{SDL_WINDOWEVENT_FOCUS_LOST}, {SDL_WINDOWEVENT_MINIMIZED}},
         false,
         false},
        {"restored but not focused yet",
         {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_RESTORED}},
         false,
         false},
        {"back", {{SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_RESTORED}}, false, true},
        {"back with the focus", {{SDL_WINDOWEVENT_FOCUS_LOST}, {SDL_WINDOWEVENT_FOCUS_GAINED}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input input;
        InputMapping mapping;
        const Letterbox box = fitLetterbox(540, 960);
        for (const auto& batch : c.batches) {
            for (SDL_WindowEventID id : batch) mapping.handle(windowEvent(id), input, box, 540, 960);
            mapping.endOfEvents(input);
            input.latch();
        }
        EXPECT_EQ(input.focusLost(), c.lostInLastFrame);
        EXPECT_EQ(input.focused(), c.focusedAtEnd);
    }
}

TEST(InputMapping, KeysAreHeldUntilReleasedAndARepeatIsNoNewPress) {
    Input input;
    InputMapping mapping;
    const Letterbox box = fitLetterbox(540, 960);
    auto feed = [&](const SDL_Event& e) { mapping.handle(e, input, box, 540, 960); };

    feed(keyEvent(SDLK_a, true));
    feed(keyEvent(SDLK_KP_ENTER, true));
    input.latch();
    EXPECT_TRUE(input.keyBegan(Key::A));
    EXPECT_TRUE(input.keyBegan(Key::Enter));

    // The keyboard's own repeat while a key is held presses nothing again.
    feed(keyEvent(SDLK_a, true, true));
    input.latch();
    EXPECT_TRUE(input.keyHeld(Key::A));
    EXPECT_FALSE(input.keyBegan(Key::A));

    feed(keyEvent(SDLK_a, false));
    feed(keyEvent(SDLK_q, true));  // a key the game does not listen to
    input.latch();
    EXPECT_FALSE(input.keyHeld(Key::A));
    EXPECT_FALSE(input.backPressed());

    // The phone's back key is the back key.
    feed(keyEvent(SDLK_AC_BACK, true));
    input.latch();
    EXPECT_TRUE(input.backPressed());
}

// SDL's controller system for one test, with a controller that exists only in software.
class VirtualPad : public testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
        started = true;
        pump();
    }
    void TearDown() override {
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        pump();
        if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    void plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Test pad";
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualPad*>(self)->rumbles.push_back({low, high});
            return 0;
        };
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        pump();
        // The mapping opened it on the event: the joystick behind it takes the presses.
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(joystick, nullptr) << "the plugged controller was not opened";
    }
    void unplug() {
        SDL_JoystickDetachVirtual(device);
        device = -1;
        joystick = nullptr;
        pump();
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
        pump();
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, a, value);
        pump();
    }
    // Every pending event through the mapping, then a frame's latch.
    void pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) mapping.handle(e, input, box, 540, 960);
        input.latch();
    }

    bool started = false;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
    std::vector<std::pair<Uint16, Uint16>> rumbles;  // what the pad's motors were asked for
    Input input;
    InputMapping mapping;
    Letterbox box = fitLetterbox(540, 960);
};

// The pad rumbles in the frame the game vibrated in, and never in a frame it did not; a count that
// starts again (a new game) is no vibration.
TEST_F(VirtualPad, RumblesWhenTheGameVibrates) {
    plugIn();
    if (HasFatalFailure()) return;
    const auto buzzes = [this] {
        return std::count_if(rumbles.begin(), rumbles.end(),
                             [](auto r) { return r.first > 0 && r.second > 0; });
    };
    mapping.followVibrations(0);
    EXPECT_EQ(buzzes(), 0);
    mapping.followVibrations(1);
    EXPECT_EQ(buzzes(), 1);
    mapping.followVibrations(1);
    EXPECT_EQ(buzzes(), 1) << "no vibration in this frame";
    // Once the buzz is over (SDL stops the motors), the next vibration buzzes again.
    SDL_Delay(Device::kVibrationMs + 50);
    pump();
    mapping.followVibrations(3);
    EXPECT_EQ(buzzes(), 2);
    mapping.followVibrations(0);
    EXPECT_EQ(buzzes(), 2);
}

// A controller plugged in while the game runs is heard at once: its buttons, its D-pad and its
// left stick (up is up); pulled out, nothing of it stays held; plugged in again, it plays again.
TEST_F(VirtualPad, APluggedControllerPlaysAndLeavesNothingHeldWhenPulledOut) {
    plugIn();
    if (HasFatalFailure()) return;
    struct Case {
        SDL_GameControllerButton sdl;
        PadButton game;
    } buttons[] = {{SDL_CONTROLLER_BUTTON_A, PadButton::A},
                   {SDL_CONTROLLER_BUTTON_B, PadButton::B},
                   {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
                   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
                   {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
                   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down}};
    for (const Case& c : buttons) {
        button(c.sdl, true);
        EXPECT_TRUE(input.padBegan(c.game)) << SDL_GameControllerGetStringForButton(c.sdl);
        EXPECT_EQ(input.backPressed(), c.game == PadButton::B) << SDL_GameControllerGetStringForButton(c.sdl);
        button(c.sdl, false);
        EXPECT_FALSE(input.padHeld(c.game)) << SDL_GameControllerGetStringForButton(c.sdl);
    }

    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away from the player: up
    EXPECT_NEAR(input.stick().x, 1, 0.01);
    EXPECT_NEAR(input.stick().y, 1, 0.01);

    // Pulled out while the D-pad and the stick are held.
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    ASSERT_TRUE(input.padHeld(PadButton::Right));
    unplug();
    EXPECT_FALSE(input.padHeld(PadButton::Right));
    EXPECT_EQ(input.stick().x, 0);
    EXPECT_EQ(input.stick().y, 0);

    plugIn();
    if (HasFatalFailure()) return;
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(input.padBegan(PadButton::A));
}

}  // namespace
}  // namespace mw::sdl
