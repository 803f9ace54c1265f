#include "platform/sdl/input_mapping.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace mw::sdl
