#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/driver.h"
#include "game/settings_keys.h"
#include "platform/ui/sprite.h"

namespace mw {

class Runtime;
class Autoplay;

struct WindowLoopOptions {
    // Window size in pixels as asked on the command line; without it the window comes back where
    // the player left it, or fits the display the first time.
    std::optional<int> width, height;
    // The window's icon, asked for once the first frame is on the screen (it is drawn while the
    // window opens, and nothing waits for it before the first picture).
    std::function<SpriteRef()> icon;
    // Told once the first frame is on the screen (work that may wait until then starts).
    std::function<void()> firstFrameShown;
    FrameHooks hooks;       // the recorder and a replay's player, around every frame
    double quitAfter = -1;  // seconds of play before the window closes; 0: after the first frame; < 0: never
};

// Where the window's place is kept in the settings store, next to the game's own keys.
inline constexpr IntSetting kWindowKeys[] = {setting::window_x, setting::window_y, setting::window_w,
                                             setting::window_h, setting::window_fullscreen};

// Plays the game in a window until it is closed or the game quits. Returns the process exit
// code: 0, or 1 when the window cannot open (with a message suggesting --headless). The log tells
// when the first frame is on the screen and, at the end, how many frames were shown.
int runWindowLoop(Runtime& runtime, Autoplay& autoplay, const WindowLoopOptions& options);

// The largest game screen a window can show here, found before the window opens so the art
// book is drawn for it while the window opens (the video it starts stays up while `keep` lives).
// Zeros without a display.
struct ScreenAhead {
    std::shared_ptr<void> keep;
    int width = 0, height = 0;
};
ScreenAhead screenAhead();
// Starts looking for the fonts the window's texts are drawn with, so that is done while the
// window opens.
void findFontsAhead();

// Asks the player, before the window opens, whether to play without saving (another game holds
// the data folder). False when the answer is no or there is no display to ask on.
bool askToPlayWithoutSaving(const std::string& message);

}  // namespace mw
