#pragma once
#include "platform/scene/component.h"

namespace mw {

// The steering input: a press held on the lower half of the screen (or a steering key, the D-pad
// or the stick held) turns into a smoothed steering value between -1 (left) and 1 (right).
class InputTouch : public Component {
public:
    float HorizontalTouch = 0;
    bool VerticalTouch = false;
    float gravity = 4;

    // Published in the launch state as `inputTouch` for the character to read.
    void onCreate() override;
    ~InputTouch() override;
    void onFrame() override;

    // The steering line, 5 tenths of the screen above the bottom edge (integer tenths).
    static int steeringLine(int screenHeight) { return 5 * (screenHeight / 10); }
    static int centreLine(int screenWidth) { return screenWidth / 2; }

private:
    float v = 0;
};

}  // namespace mw
