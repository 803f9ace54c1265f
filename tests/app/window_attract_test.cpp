#include <gtest/gtest.h>

#if MOONWARD_HAS_SDL
#include <SDL.h>

#include <sstream>
#include <string>

#include "app/attract_mode.h"
#include "app/session.h"
#include "app/window_loop.h"
#include "character/main_character_controller.h"
#include "game/game_launch.h"
#include "scenes/game_scene.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

void click(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Other tests' windows on the same display may take the focus, which pauses the game (and a
// paused intro has no show): the window here keeps it.
int keepTheFocus(void*, SDL_Event* e) {
    return e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_FOCUS_LOST ? 0 : 1;
}

// In the real window loop (its frames stretched so that the intro's 20 s pass in a moment), the
// show is drawn in the window in place of the game, and a click of the mouse ends it without
// reaching the title; the next click dismisses the title.
TEST(WindowAttract, TheShowIsDrawnInTheWindowUntilAClick) {
    test::TempFolder tmp;
    tmp.file("settings.txt", "new_tutorial=1\n");
    CommandLine live;
    live.dataDir = tmp.path();
    std::ostringstream out, err;
    int code = 0;
    std::unique_ptr<Session> session = Session::open(live, std::nullopt, out, err, code);
    ASSERT_TRUE(session) << err.str();
    AttractMode& attract = *session->attract();

    const FrameHooks hooks = session->hooks();
    int demoDrawn = 0, clickedAt = 0, frames = 0;
    bool titleAfterTheShow = false;
    WindowLoopOptions window;
    window.width = 270;
    window.height = 480;
    window.quitAfter = 10;  // a safety net: the test quits long before
    window.hooks = hooks;
    window.hooks.before = [&](float seconds) { return hooks.before(attract.playing() ? seconds : 0.5f); };
    window.hooks.instead = [&](float seconds, const std::function<void(Runtime&)>& draw) {
        return hooks.instead(seconds, [&](Runtime& shown) {
            if (&shown != &session->runtime()) ++demoDrawn;
            draw(shown);
        });
    };
    window.hooks.after = [&] {
        hooks.after();
        ++frames;
        if (demoDrawn == 10 && !clickedAt) {
            clickedAt = frames;
            click(SDL_MOUSEBUTTONDOWN, 135, 240);
        }
        if (!clickedAt) return;
        if (frames == clickedAt + 3) click(SDL_MOUSEBUTTONUP, 135, 240);
        if (frames == clickedAt + 6) {
            titleAfterTheShow = !currentGameScene(session->runtime())->character->okLogo();
            click(SDL_MOUSEBUTTONDOWN, 135, 240);
        }
        if (frames == clickedAt + 7) click(SDL_MOUSEBUTTONUP, 135, 240);
        if (frames == clickedAt + 12) session->runtime().device().quit();
    };
    SDL_SetEventFilter(keepTheFocus, nullptr);
    code = runWindowLoop(session->runtime(), session->autoplay(), window);
    SDL_SetEventFilter(nullptr, nullptr);
    if (code != 0) GTEST_SKIP() << "no window here: " << err.str();
    ASSERT_GT(clickedAt, 0) << "the show was drawn in the window";
    EXPECT_FALSE(attract.playing());
    EXPECT_TRUE(titleAfterTheShow);                                          // the click went no further
    EXPECT_TRUE(currentGameScene(session->runtime())->character->okLogo());  // the next one is the game's
    EXPECT_GT(demoDrawn, 10);                                                // the frame of the click too
    EXPECT_LT(demoDrawn, 14);
}

}  // namespace
}  // namespace mw
#endif
