#pragma once
#include <string>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "platform/scene/runtime.h"

namespace mw {

// The game as the command line asked for it: the runtime with both scenes registered and the
// game scene loaded, and the bot. The window, the headless driver and the page all play one.
struct GameSession {
    GameSession(const CommandLine& options, const std::string& dataFolder);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Runtime runtime;
    Autoplay autoplay;
};

}  // namespace mw
