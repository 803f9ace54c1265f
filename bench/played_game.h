// The game scene with the bot playing, on a throwaway data folder, past its first seconds: what
// the benchmarks measure a frame of.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "game/settings_keys.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/storage/settings.h"
#include "scenes/game_scenes.h"

namespace bench {

struct PlayedGame {
    // `backgroundSaves` as the window's game has them (a frame never waits for the disk).
    explicit PlayedGame(bool backgroundSaves = true, const char* name = "game") {
        folder = std::filesystem::temp_directory_path() /
                 ("moonward-bench-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::create_directories(folder);
        mw::Log::setSink({});
        runtime = std::make_unique<mw::Runtime>(mw::RuntimeOptions{3, folder.string(), backgroundSaves});
        mw::setting::new_tutorial.write(runtime->settings());
        mw::registerGameScenes(*runtime);
        runtime->loadSceneNow(0);
        bot.setEnabled(true);
        bot.setRestartAfterGameOver(true);
        for (int i = 0; i < 600; ++i) frame();
    }
    ~PlayedGame() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;
    void frame() {
        bot.beforeFrame(*runtime, 1.0f / 60);
        runtime->step(1.0f / 60);
    }
    std::filesystem::path folder;
    std::unique_ptr<mw::Runtime> runtime;
    mw::Autoplay bot;
};

}  // namespace bench
