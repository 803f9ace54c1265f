/*
 * Turns the command line's options into a runtime that is ready to play, with its seed, data
 * folder, scenes and bot set up.
 */
#include "app/game_session.h"

#include <chrono>
#include <cstdint>

#include "scenes/game_scenes.h"

namespace mw {
namespace {

RuntimeOptions runtimeOptions(const CommandLine& options, const std::string& dataFolder) {
    RuntimeOptions out;
    // Without --seed every game is another one.
    out.seed = options.seedFor(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    out.dataFolder = dataFolder;
    return out;
}

}  // namespace

GameSession::GameSession(const CommandLine& options, const std::string& dataFolder,
                         const std::string& whyNotSaving, std::unique_ptr<DataFolderLock> folderLock)
    : lock(std::move(folderLock)), runtime(runtimeOptions(options, dataFolder), whyNotSaving) {
    autoplay.setEnabled(options.autoplay);
    registerGameScenes(runtime);
    if (options.headless) runtime.input().setScreenSize(options.width(), options.height());
    // Loaded last: the scenes must be registered first, and the headless screen size is then
    // already in place when the scene starts.
    runtime.loadSceneNow(0);
}

}  // namespace mw
