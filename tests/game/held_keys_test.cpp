// A key held as a card opens, and the system's repeats of it, press nothing on the card until
// the key is let go: the Right that steered the run into the game-over card does not walk its
// highlight. The keys come as the window's SDL events, repeat flag and all.
#if MOONWARD_HAS_SDL
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/sdl/input_mapping.h"
#include "platform/sdl/letterbox.h"
#include "platform/ui/highlight.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

class HeldKeys : public GameFixture {
protected:
    void send(SDL_Keycode sym, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        mapping.handle(e, rt->input(), box, 1080, 1920);
    }
    std::string highlighted() const {
        const SceneObject* h = rt->highlight().current();
        return h ? h->name() : "(none)";
    }
    sdl::InputMapping mapping;
    sdl::Letterbox box = sdl::fitLetterbox(1080, 1920);
};

TEST_F(HeldKeys, AKeyHeldAsTheCardOpensAndItsRepeatsDoNothingUntilLetGo) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    launch();
    seconds(0.5f);
    send(SDLK_RIGHT, true);  // steering right as the run ends
    frames(5);
    EXPECT_GT(character().axis(), 0);
    fall(2);
    frames(1);
    ASSERT_EQ(highlighted(), "Restart");
    for (int i = 0; i < 10; ++i) {
        send(SDLK_RIGHT, true, true);  // the system's repeats, flagged
        frames(1);
    }
    EXPECT_EQ(highlighted(), "Restart");
    for (int i = 0; i < 10; ++i) {
        // A system that repeats by letting go and pressing again within one frame.
        send(SDLK_RIGHT, false);
        send(SDLK_RIGHT, true);
        frames(1);
    }
    EXPECT_EQ(highlighted(), "Restart");
    send(SDLK_RIGHT, false);  // let go at last
    frames(1);
    EXPECT_EQ(highlighted(), "Restart");
    send(SDLK_RIGHT, true);  // a press of its own
    frames(1);
    EXPECT_EQ(highlighted(), "GoToSkins");
    send(SDLK_RIGHT, false);
    frames(1);
}

}  // namespace
}  // namespace mw
#endif
