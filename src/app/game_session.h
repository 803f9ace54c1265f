#pragma once
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "platform/scene/runtime.h"
#include "platform/storage/data_folder_lock.h"

namespace mw {

// The game as the command line asked for it: the runtime with both scenes registered and the
// game scene loaded, the bot, and the data folder's lock, held while the game plays. The window,
// the headless driver and the page all play one. `whyNotSaving` is empty when saves may be written.
struct GameSession {
    GameSession(const CommandLine& options, const std::string& dataFolder, const std::string& whyNotSaving,
                std::unique_ptr<DataFolderLock> lock);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    std::unique_ptr<DataFolderLock> lock;  // first in, last out: the game saves until it goes
    Runtime runtime;
    Autoplay autoplay;
};

}  // namespace mw
