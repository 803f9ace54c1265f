#pragma once
#include "app/driver.h"

namespace mw {

class Runtime;
class Autoplay;

struct WindowLoopOptions {
    int width = 540;  // window size in pixels
    int height = 960;
    FrameHooks hooks;  // the recorder and a replay's player, around every frame
};

// Plays the game in a window until it is closed or the game quits. Returns the process exit
// code: 0, or 1 when the window cannot open (with a message suggesting --headless).
int runWindowLoop(Runtime& runtime, Autoplay& autoplay, const WindowLoopOptions& options);

}  // namespace mw
