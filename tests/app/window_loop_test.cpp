#include <gtest/gtest.h>

#if MOONWARD_HAS_SDL
#include <SDL.h>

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

}  // namespace
}  // namespace mw
#endif
