#include "platform/sdl/input_mapping.h"

#include "platform/scene/input.h"

namespace mw::sdl {

void InputMapping::handle(const SDL_Event& event, Input& input, const Letterbox& box, int windowWidth,
                          int windowHeight) {
    auto mouseAt = [&](int x, int y) {
        return windowToGame(box, static_cast<float>(x), static_cast<float>(y));
    };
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
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseHeld_)
                return;
            mouseHeld_ = false;
            input.pointerUp(mouseAt(event.button.x, event.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || fingerHeld_) return;
            input.pointerMove(mouseAt(event.motion.x, event.motion.y));
            return;
        case SDL_FINGERDOWN:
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
            if (event.key.repeat) return;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) input.backKey();
            return;
        default:
            return;
    }
}

}  // namespace mw::sdl
