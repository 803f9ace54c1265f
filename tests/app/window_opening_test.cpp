#include <gtest/gtest.h>

#include <sstream>

#include "app/session.h"
#include "app/window_loop.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

// Opening the window (and the renderer building it again) hides and shows it before the player
// has done anything: the game opens on its play, not on the pause card that a lost focus brings.
TEST(WindowOpening, TheGameOpensOnThePlayNotOnThePauseCard) {
    test::TempFolder tmp;
    tmp.file("settings.txt", "new_tutorial=1\n");
    CommandLine line;
    line.dataDir = tmp.path();
    std::ostringstream out, err;
    int code = 0;
    std::unique_ptr<Session> session = Session::open(line, std::nullopt, out, err, code);
    ASSERT_TRUE(session) << err.str();

    int frames = 0;
    bool pausedOnAnyFrame = false;
    WindowLoopOptions window;
    window.width = 270;
    window.height = 480;
    window.hooks = session->hooks();
    const FrameHooks recorder = window.hooks;
    window.hooks.after = [&] {
        recorder.after();
        Runtime& rt = session->runtime();
        pausedOnAnyFrame = pausedOnAnyFrame || rt.paused();
        if (++frames == 10) rt.device().quit();
    };
    code = runWindowLoop(session->runtime(), session->autoplay(), window);
    if (code != 0) GTEST_SKIP() << "no window here: " << err.str();
    ASSERT_EQ(frames, 10);
    EXPECT_FALSE(pausedOnAnyFrame);
}

}  // namespace
}  // namespace mw
