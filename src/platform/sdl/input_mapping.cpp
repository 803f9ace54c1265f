/*
 * Feeds SDL events into the game's Input object. handle() takes one event at a time: mouse and
 * finger events become one pointer in game coordinates, keys are translated through keyOf(), and
 * controller events go on to controllerEvent(), which also opens and closes the devices. Window
 * events merely set flags, and endOfEvents(), called after a batch, turns them into a single focus
 * message. followVibrations() works the other way, from the game to the controllers that
 * controllerEvent() has opened.
 */
#include "platform/sdl/input_mapping.h"

#include <algorithm>
#include <optional>

#include "platform/device/device.h"
#include "platform/scene/input.h"

namespace mw::sdl {
namespace {

// Keys outside this list come back empty, and handle() drops them. Both Enter keys share one Key,
// as do both Shift keys, so the game cannot tell the sides apart.
std::optional<Key> keyOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_w:
            return Key::W;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_p:
            return Key::P;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

// Buttons outside this list give an empty result, which controllerEvent() ignores.
std::optional<PadButton> padButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::Down;
        default:
            return std::nullopt;
    }
}

// SDL reports an axis as -32768 to 32767, so full right gives exactly 1 and full left a hair below
// -1. No dead zone is taken off here: a stick at rest may give small values other than 0.
float axis(SDL_GameController* c, SDL_GameControllerAxis a) {
    return static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f;
}

}  // namespace

// The count is compared with the last one seen, so a rise from 2 to 5 gives one rumble, not three.
// A fall from 5 to 0 is stored without a rumble, and the next rise to 1 is felt again.
void InputMapping::followVibrations(int vibrations) {
    if (vibrations == vibrations_) return;
    const bool more = vibrations > vibrations_;
    vibrations_ = vibrations;
    if (!more) return;  // a new count (a new game) starts from here
    // Both motors, the light one stronger: a short buzz, as a phone's.
    for (const ControllerHandle& c : controllers_)
        SDL_GameControllerRumble(c.get(), 0x8000, 0xC000, static_cast<Uint32>(Device::kVibrationMs));
}

void InputMapping::controllerEvent(const SDL_Event& event, Input& input) {
    // Finds an open controller by its joystick instance id, the id that SDL's axis and removal
    // events carry. The result is end() for a controller that was not opened here.
    auto fromInstance = [this](SDL_JoystickID id) {
        return std::find_if(controllers_.begin(), controllers_.end(), [id](const ControllerHandle& c) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == id;
        });
    };
    switch (event.type) {
        // Here `which` is a device index, not the instance id of the removal event, so the
        // controller has to be opened before its id can be compared. If opening fails, the handle
        // is empty and nothing is added.
        case SDL_CONTROLLERDEVICEADDED:
            // A second open of one already open is closed again at once: SDL counts opens.
            if (ControllerHandle c{SDL_GameControllerOpen(event.cdevice.which)})
                if (fromInstance(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get()))) ==
                    controllers_.end())
                    controllers_.push_back(std::move(c));
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto c = fromInstance(event.cdevice.which); c != controllers_.end()) {
                // The iterator is not valid after this and is not used again. The calls below name
                // no controller: they release the one pad the game knows.
                controllers_.erase(c);
                // Nothing stays held on a controller that is gone.
                for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
                    input.padButton(static_cast<PadButton>(b), false);
                input.padStick({0, 0});
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The sender is not looked at, so the buttons of several controllers act as one pad.
            if (auto b = padButtonOf(event.cbutton.button))
                input.padButton(*b, event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        // An axis event tells of one axis, while the game takes the stick as a pair, so both are
        // read afresh from the controller that sent it.
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                if (auto c = fromInstance(event.caxis.which); c != controllers_.end())
                    // SDL's y grows downward; the game's grows up.
                    input.padStick({axis(c->get(), SDL_CONTROLLER_AXIS_LEFTX),
                                    -axis(c->get(), SDL_CONTROLLER_AXIS_LEFTY)});
            return;
        default:
            return;
    }
}

// mouseHeld_ and fingerHeld_ are never both set: a press by one is refused while the other holds
// the pointer.
void InputMapping::handle(const SDL_Event& event, Input& input, const Letterbox& box, int windowWidth,
                          int windowHeight) {
    // With a 1280 x 1920 window the box is 1080 x 1920 at x = 100, so a mouse at (640, 480)
    // becomes (540, 1440) with y up.
    auto mouseAt = [&](int x, int y) {
        return windowToGame(box, static_cast<float>(x), static_cast<float>(y));
    };
    // A finger at (0.5, 0.25) in that same window is first scaled to (640, 480) and so gives the
    // same game point.
    auto fingerAt = [&](float x, float y) {
        return windowToGame(box, x * static_cast<float>(windowWidth), y * static_cast<float>(windowHeight));
    };

    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                fingerHeld_)
                return;
            // The bars beside the screen are not part of the game: a press there touches nothing.
            if (!onScreen(box, static_cast<float>(event.button.x), static_cast<float>(event.button.y)))
                return;
            mouseHeld_ = true;
            input.pointerDown(mouseAt(event.button.x, event.button.y));
            return;
        case SDL_MOUSEBUTTONUP:
            // A press refused on a bar left mouseHeld_ false, so its release is dropped too. The
            // release of an accepted press goes through even over a bar; otherwise the pointer
            // would stay down.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseHeld_)
                return;
            mouseHeld_ = false;
            input.pointerUp(mouseAt(event.button.x, event.button.y));
            return;
        case SDL_MOUSEMOTION:
            // Passed on with no button held as well, and positions over the bars are not held
            // back.
            if (event.motion.which == SDL_TOUCH_MOUSEID || fingerHeld_) return;
            input.pointerMove(mouseAt(event.motion.x, event.motion.y));
            return;
        case SDL_FINGERDOWN:
            // Further fingers are ignored until the first one lifts. Its id is stored so that
            // their motions and releases can be told from its own.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerHeld_ || mouseHeld_) return;
            if (!onScreen(box, event.tfinger.x * static_cast<float>(windowWidth),
                          event.tfinger.y * static_cast<float>(windowHeight)))
                return;
            fingerHeld_ = true;
            finger_ = event.tfinger.fingerId;
            input.pointerDown(fingerAt(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERMOTION:
            if (!fingerHeld_ || event.tfinger.fingerId != finger_ ||
                event.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return;
            input.pointerMove(fingerAt(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERUP:
            if (!fingerHeld_ || event.tfinger.fingerId != finger_ ||
                event.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return;
            fingerHeld_ = false;
            input.pointerUp(fingerAt(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat would look like fresh presses of a key that was not let go.
            if (event.key.repeat) return;
            const bool down = event.type == SDL_KEYDOWN;
            if (event.key.keysym.sym == SDLK_AC_BACK) {
                if (down) input.backKey();
                return;
            }
            if (auto k = keyOf(event.key.keysym.sym)) input.key(*k, down);
            return;
        }
        case SDL_WINDOWEVENT:
            // The flags are kept apart because a window can be minimised and unfocused at once,
            // and one of them clearing must not count as being back.
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    return;
                case SDL_WINDOWEVENT_HIDDEN:
                    hidden_ = true;
                    return;
                case SDL_WINDOWEVENT_SHOWN:
                    hidden_ = false;
                    return;
                default:
                    return;
            }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            controllerEvent(event, input);
            return;
        default:
            return;
    }
}

void InputMapping::endOfEvents(Input& input) {
    // One reason is enough to be away; being back needs all three to clear. away_ starts false, so
    // a window that begins in focus sends no message.
    const bool away = hidden_ || minimised_ || !focused_;
    if (away == away_) return;
    away_ = away;
    input.focus(!away);
}

}  // namespace mw::sdl
