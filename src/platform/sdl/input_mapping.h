#pragma once
#include <SDL.h>

#include <vector>

#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_handles.h"

namespace mw {
class Input;
}

namespace mw::sdl {

// Turns window events into the game's one pointer, its back key, the keys it listens to, the
// game controllers' buttons and left stick, and the window's focus. The mouse's left button and
// the first finger both press the pointer; while one of them holds it the other is ignored. A
// touch that SDL also reports as a mouse click (or the reverse) is taken once, from its own
// device.
class InputMapping {
public:
    InputMapping() = default;
    InputMapping(const InputMapping&) = delete;
    InputMapping& operator=(const InputMapping&) = delete;

    // `box` is the letterboxed screen in window coordinates; `windowWidth`/`windowHeight` the
    // window's size (touch positions come as fractions of it).
    void handle(const SDL_Event& event, Input& input, const Letterbox& box, int windowWidth,
                int windowHeight);
    // After each batch of events: tells the game when the window went away (focus lost, minimised
    // or hidden) or came back. Only the state at the end of the batch counts, so the hide and
    // show SDL makes while it sets the window up is no loss of focus.
    void endOfEvents(Input& input);
    // After a frame: every plugged controller rumbles briefly once when the game's count of
    // vibrations (Device::vibrations) went up in it.
    void followVibrations(int vibrations);

private:
    void controllerEvent(const SDL_Event& event, Input& input);

    std::vector<ControllerHandle> controllers_;  // opened as they are plugged in
    bool mouseHeld_ = false;
    bool fingerHeld_ = false;
    SDL_FingerID finger_ = 0;
    bool focused_ = true, minimised_ = false, hidden_ = false;
    bool away_ = false;   // what the game was last told
    int vibrations_ = 0;  // the game's count the controllers last followed
};

}  // namespace mw::sdl
