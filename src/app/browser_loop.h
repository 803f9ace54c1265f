#pragma once
#include <memory>
#include <vector>

#include "app/script.h"
#include "app/session.h"

namespace mw {

// In a browser: plays the game in the page's canvas, one frame each time the browser asks for
// one, and returns at once (the page goes on running the game after main() is over). A script,
// from the command line or later from the page (moonward_run_script), is played at its fixed
// frame time, several frames a turn, with the player's input left aside; without one the game
// runs in real time under the player's hands. Returns 0, or 1 when the canvas cannot be drawn.
// Only in the web build.
int startBrowserLoop(std::unique_ptr<Session> session, std::vector<ScriptCommand> script);

// The page's canvas as the page has laid it out, in the screen's own pixels (a phone's three
// device pixels to a page pixel count three times), and whether it may be turned on its side (a
// touch screen: a phone or a tablet). Only in the web build.
struct PageCanvas {
    int width = 0, height = 0;
    bool turns = false;
};
PageCanvas pageCanvas();

}  // namespace mw
