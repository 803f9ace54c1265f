#pragma once
#include <optional>

#include "platform/ui/sprite.h"

namespace mw {

class Runtime;
class Autoplay;

struct WindowLoopOptions {
    // Window size in pixels as asked on the command line; without it the window comes back where
    // the player left it, or fits the display the first time.
    std::optional<int> width, height;
    SpriteRef icon;
};

// Where the window's place is kept in the settings store, next to the game's own keys.
inline constexpr const char* kWindowKeys[] = {"window_x", "window_y", "window_w", "window_h",
                                              "window_fullscreen"};

// Plays the game in a window until it is closed or the game quits. Returns the process exit
// code: 0, or 1 when the window cannot open (with a message suggesting --headless).
int runWindowLoop(Runtime& runtime, Autoplay& autoplay, const WindowLoopOptions& options);

}  // namespace mw
