#include <gtest/gtest.h>

#if MOONWARD_HAS_SDL
#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "app/session.h"
#include "app/window_loop.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

// A window put away (minimised or hidden, as a phone app in the background) draws no frame and
// moves no game time until it is back; the loop still ends when it is told to.
TEST(WindowLoop, AHiddenWindowDrawsNothingAndTheGameWaits) {
    test::TempFolder tmp;
    tmp.file("settings.txt", "new_tutorial=1\n");
    CommandLine live;
    live.dataDir = tmp.path();
    live.autoplay = true;
    std::ostringstream out, err;
    int code = 0;
    std::unique_ptr<Session> session = Session::open(live, std::nullopt, out, err, code);
    ASSERT_TRUE(session) << err.str();

    constexpr int kShownFrames = 5;
    int frames = 0, framesWhileHidden = 0;
    bool hidden = false;
    std::uint64_t stepsAtHiding = 0;
    const FrameHooks hooks = session->hooks();
    WindowLoopOptions window;
    window.width = 270;
    window.height = 480;
    window.quitAfter = 0.6;
    window.hooks.before = [&](float seconds) {
        if (hidden) ++framesWhileHidden;
        return hooks.before(seconds);
    };
    window.hooks.after = [&] {
        hooks.after();
        if (++frames != kShownFrames) return;
        for (Uint32 id = 1; id < 16; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) SDL_HideWindow(w);
        hidden = true;
        stepsAtHiding = session->runtime().time().physicsStepCount();
    };
    code = runWindowLoop(session->runtime(), session->autoplay(), window);
    if (code != 0) GTEST_SKIP() << "no window here";
    ASSERT_TRUE(hidden);
    EXPECT_EQ(frames, kShownFrames);
    EXPECT_EQ(framesWhileHidden, 0);
    EXPECT_EQ(session->runtime().time().physicsStepCount(), stepsAtHiding);
}

// Plays a moment in a window on the data folder, calling `atFrame` after each frame shown.
int playInWindow(const std::string& folder, const std::function<void(int frame)>& atFrame,
                 double seconds = 0.8) {
    CommandLine live;
    live.dataDir = folder;
    live.autoplay = true;
    std::ostringstream out, err;
    int code = 0;
    std::unique_ptr<Session> session = Session::open(live, std::nullopt, out, err, code);
    if (!session) {
        ADD_FAILURE() << err.str();
        return 1;
    }
    const FrameHooks hooks = session->hooks();
    WindowLoopOptions window;
    window.quitAfter = seconds;
    window.hooks.before = hooks.before;
    int frames = 0;
    window.hooks.after = [&] {
        hooks.after();
        atFrame(++frames);
    };
    return runWindowLoop(session->runtime(), session->autoplay(), window);
}

SDL_Window* theWindow() {
    for (Uint32 id = 1; id < 16; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

void pressF11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
}

std::map<std::string, int> windowSettings(const std::string& folder) {
    std::map<std::string, int> kept;
    std::ifstream in(folder + "/settings.txt");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("window_", 0) == 0 && line.find('=') != std::string::npos)
            kept[line.substr(0, line.find('='))] = std::stoi(line.substr(line.find('=') + 1));
    return kept;
}

// The window's size, place and fullscreen are kept in the settings when it closes, and the next
// start opens it so; leaving fullscreen gives back the window's own size, not the screen's.
TEST(WindowLoop, TheWindowComesBackAsItWasLeftFullscreenIncluded) {
    test::TempFolder tmp;
    tmp.file("settings.txt", "new_tutorial=1\n");
    if (playInWindow(tmp.path(), [](int frame) {
            if (frame == 3) pressF11();
        }) != 0)
        GTEST_SKIP() << "no window here";
    auto kept = windowSettings(tmp.path());
    ASSERT_EQ(kept.size(), std::size(kWindowKeys));
    EXPECT_EQ(kept["window_fullscreen"], 1);
    // The windowed size, fitted to the display the first time: portrait, 9:16.
    const int width = kept["window_w"], height = kept["window_h"];
    EXPECT_GT(height, 0);
    EXPECT_NEAR(width * 16, height * 9, 16);

    // It goes fullscreen once the window manager has framed it (here, with none, a moment
    // later), and F11 brings it back.
    int fullscreenAt = 0;
    playInWindow(
        tmp.path(),
        [&](int frame) {
            if (fullscreenAt == 0 && (SDL_GetWindowFlags(theWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP))
                fullscreenAt = frame;
            if (fullscreenAt > 0 && frame == fullscreenAt + 2) pressF11();
        },
        3.0);
    EXPECT_GT(fullscreenAt, 0);
    kept = windowSettings(tmp.path());
    EXPECT_EQ(kept["window_fullscreen"], 0);
    EXPECT_EQ(kept["window_w"], width);
    EXPECT_EQ(kept["window_h"], height);
}

// A display that is named but cannot be reached gives a clear message and no game played to
// nobody on an invisible window.
TEST(WindowLoop, ADisplayThatCannotBeReachedIsSaidAndNothingPlaysUnseen) {
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display ? display : "";
    ::setenv("DISPLAY", ":4711", 1);  // no X server there
    ::unsetenv("SDL_VIDEODRIVER");
    test::TempFolder tmp;
    int frames = 0;
    testing::internal::CaptureStderr();
    const int code = playInWindow(tmp.path(), [&](int) { ++frames; });
    const std::string said = testing::internal::GetCapturedStderr();
    if (display)
        ::setenv("DISPLAY", kept.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
    if (std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a Wayland display is there to play on";
    EXPECT_EQ(code, 1);
    EXPECT_EQ(frames, 0);
    EXPECT_NE(said.find("cannot open the game window: the display could not be reached"), std::string::npos)
        << said;
}

}  // namespace
}  // namespace mw
#endif
