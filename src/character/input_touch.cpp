#include "character/input_touch.h"

#include <algorithm>

#include "game/game_launch.h"
#include "platform/scene/input.h"
#include "platform/scene/time.h"

namespace mw {

void InputTouch::onCreate() {
    gameLaunch(runtime()).live.inputTouch = this;
}

InputTouch::~InputTouch() {
    if (!Runtime::exists()) return;
    InputTouch*& inputTouch = gameLaunch(runtime()).live.inputTouch;
    if (inputTouch == this) inputTouch = nullptr;
}

void InputTouch::onFrame() {
    const Input& in = input();
    const float step = time().deltaTime() * gravity;
    // A held key, D-pad or stick is a press held on that half of the lower screen.
    const int keys = in.steering();
    if (in.pressHeld() || keys != 0) {
        const Vec2 p = in.pointer();
        if (keys != 0 || p.y < static_cast<float>(steeringLine(in.screenHeight()))) {
            VerticalTouch = false;
            if (keys != 0 ? keys > 0 : p.x > static_cast<float>(centreLine(in.screenWidth()))) {
                HorizontalTouch += step;
            } else {
                HorizontalTouch -= step;
            }
            HorizontalTouch = std::clamp(HorizontalTouch, -1.0f, 1.0f);
            v = HorizontalTouch;
        } else {
            VerticalTouch = true;
        }
        return;
    }
    // Released: the value returns to 0 from the side it was steered to.
    if (v > 0) {
        if (HorizontalTouch > 0) {
            HorizontalTouch -= step;
        } else {
            HorizontalTouch = 0;
        }
    } else if (v < 0) {
        if (HorizontalTouch < 0) {
            HorizontalTouch += step;
        } else {
            HorizontalTouch = 0;
        }
    }
    VerticalTouch = false;
}

}  // namespace mw
