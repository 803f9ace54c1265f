// The window's own keys on a real window of the desktop (skipped where there is no display).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/sdl/keep_libraries_loaded.h"
#include "platform/sdl/window.h"

namespace mw::sdl {
namespace {

class DesktopWindow : public testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display";
        WindowOptions options;
        options.width = 270;
        options.height = 480;
        options.audio = false;
        try {
            window = std::make_unique<Window>(options);
            keepLoadedLibrariesLoaded();
        } catch (const std::exception& e) {
            GTEST_SKIP() << e.what();
        }
        settle();
    }

    // A few frames, with time for the display to answer what the window asked of it.
    void settle() {
        for (int i = 0; i < 10; ++i) {
            window->pumpEvents(runtime);
            runtime.step(1 / 60.0f, [&] { window->render(runtime); });
            window->present();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    void pressKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        for (Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = sym;
            e.key.keysym.mod = mod;
            SDL_PushEvent(&e);
            window->pumpEvents(runtime);
            if (type != SDL_KEYDOWN) continue;
            runtime.input().latch();
            enterSeen = enterSeen || runtime.input().keyBegan(Key::Enter);
            f11Seen = f11Seen || runtime.input().keyBegan(Key::F11);
        }
        settle();
    }

    LogCapture log;
    Runtime runtime;
    std::unique_ptr<Window> window;
    bool enterSeen = false, f11Seen = false;
};

// F11 and Alt+Enter switch to fullscreen and back to the window as it was; they are the
// window's keys, so the game never sees them, while Enter alone stays the game's.
TEST_F(DesktopWindow, F11AndAltEnterSwitchFullscreenAndBackToTheSameWindow) {
    const WindowGeometry before = window->geometry();
    ASSERT_FALSE(before.fullscreen);
    ASSERT_EQ(before.width, 270);
    ASSERT_EQ(before.height, 480);

    struct Case {
        SDL_Keycode on, off;
        Uint16 onMod, offMod;
    } cases[] = {{SDLK_F11, SDLK_F11, KMOD_NONE, KMOD_NONE},
                 {SDLK_RETURN, SDLK_RETURN, KMOD_LALT, KMOD_RALT},
                 {SDLK_F11, SDLK_RETURN, KMOD_NONE, KMOD_LALT}};
    for (const Case& c : cases) {
        pressKey(c.on, c.onMod);
        EXPECT_TRUE(window->fullscreen());
        EXPECT_TRUE(window->geometry().fullscreen);
        pressKey(c.off, c.offMod);
        EXPECT_FALSE(window->fullscreen());
        const WindowGeometry after = window->geometry();
        EXPECT_EQ(after.width, before.width);
        EXPECT_EQ(after.height, before.height);
        EXPECT_FALSE(after.fullscreen);
    }
    EXPECT_FALSE(enterSeen);
    EXPECT_FALSE(f11Seen);

    pressKey(SDLK_RETURN);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_TRUE(enterSeen);
}

// The status of the sound device a window opened (SDL numbers opened devices from 2).
SDL_AudioStatus soundStatus() {
    for (SDL_AudioDeviceID id = 2; id < 16; ++id)
        if (const SDL_AudioStatus s = SDL_GetAudioDeviceStatus(id); s != SDL_AUDIO_STOPPED) return s;
    return SDL_AUDIO_STOPPED;
}

// A window put away runs no frames, so its game cannot pause its own sound: the window holds the
// device until it is back.
TEST(DesktopWindowSound, AWindowPutAwayHoldsItsSoundUntilItIsBack) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    LogCapture log;
    Runtime runtime;
    WindowOptions options;
    options.width = 270;
    options.height = 480;
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(options);
        keepLoadedLibrariesLoaded();
    } catch (const std::exception& e) {
        GTEST_SKIP() << e.what();
    }
    window->attachAudio(runtime.audio());
    if (soundStatus() == SDL_AUDIO_STOPPED) GTEST_SKIP() << "no sound device";
    SDL_Window* sdlWindow = SDL_GetWindowFromID(1);
    for (Uint32 id = 1; !sdlWindow && id < 16; ++id) sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_NE(sdlWindow, nullptr);
    auto pump = [&] {
        for (int i = 0; i < 5; ++i) {
            window->pumpEvents(runtime);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    pump();
    EXPECT_EQ(soundStatus(), SDL_AUDIO_PLAYING);
    SDL_HideWindow(sdlWindow);
    pump();
    EXPECT_EQ(soundStatus(), SDL_AUDIO_PAUSED);
    SDL_ShowWindow(sdlWindow);
    pump();
    EXPECT_EQ(soundStatus(), SDL_AUDIO_PLAYING);
    window->detachAudio();
}

// The renderer takes the window as it was made: a window built again is hidden and shown on its
// way up, which a busy display can hand the game as the player leaving, pausing it at once.
TEST(DesktopWindowOpening, TheWindowIsNeverHiddenOnItsWayUp) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    WindowOptions options;
    options.width = 270;
    options.height = 480;
    options.audio = false;
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(options);
    } catch (const std::exception& e) {
        GTEST_SKIP() << e.what();
    }
    bool hidden = false;
    for (int i = 0; i < 15; ++i) {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1)
            hidden = hidden || e.window.event == SDL_WINDOWEVENT_HIDDEN;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(hidden);
}

}  // namespace
}  // namespace mw::sdl
