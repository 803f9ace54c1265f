#pragma once

namespace mw {

class Runtime;
class Autoplay;

struct WindowLoopOptions {
    int width = 540;  // window size in pixels
    int height = 960;
    double quitAfter = -1;  // seconds of play before the window closes; 0: after the first frame; < 0: never
};

// Plays the game in a window until it is closed or the game quits. Returns the process exit
// code: 0, or 1 when the window cannot open (with a message suggesting --headless). The log tells
// when the first frame is on the screen and, at the end, how many frames were shown.
int runWindowLoop(Runtime& runtime, Autoplay& autoplay, const WindowLoopOptions& options);

}  // namespace mw
