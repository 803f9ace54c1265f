#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

#include "ads/ads_manager.h"
#include "character/main_character_controller.h"
#include "game/game_manager.h"
#include "language_and_tutorial/show_black_screen.h"
#include "levels/carteles.h"
#include "levels/level_table.h"
#include "platform/physics/body.h"
#include "platform/scene/runtime.h"
#include "platform/storage/settings.h"
#include "replay/best_run.h"
#include "scenes/game_scene.h"
#include "scenes/game_scenes.h"
#include "skins/skin_controller.h"
#include "world/camera_movement.h"
#include "world/scene_controller.h"

namespace mw {

// The real game scene in process, driven frame by frame at a fixed frame time and seed, on a
// data folder of its own (of this process too: other builds may run the same tests at once).
class GameFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // One folder, whatever the test's name holds: a parameterized test's "Suite/Name" would
        // make a parent folder that nobody removes.
        std::string name = std::string("moonward-game-") + std::to_string(::getpid()) + "-" +
                           info->test_suite_name() + "-" + info->name();
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_') ch = '_';
        dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        rt.reset();
        std::filesystem::remove_all(dir);
    }

    // Settings written before the scene starts, as a previous launch would have left them.
    void start(std::uint64_t seed = 1, const std::function<void(Settings&)>& before = {}) {
        rt.reset();  // one runtime at a time: a second start is a new launch of the game
        rt = std::make_unique<Runtime>(RuntimeOptions{seed, dir.string(), backgroundSaves});
        gameLaunch(*rt).values = atStart;
        if (before) before(rt->settings());
        rt->input().setScreenSize(1080, 1920);
        registerGameScenes(*rt);
        rt->loadSceneNow(0);
        frames(1);
    }
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) rt->step(dt);
    }
    void seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }
    void tap(float x = 540, float y = 300) {
        rt->input().pointerDown({x, y});
        frames(1);
        rt->input().pointerUp({x, y});
        frames(1);
    }
    // Ends the run as a fall does: the character held still below the camera's reach, and the
    // frames the game takes to see it.
    void fall(int framesToSee = 1) {
        body().setSimulated(false);
        character().object().setWorldPosition({0, parts().cameraMovement->maxY - 6, 0});
        frames(framesToSee);
        ASSERT_TRUE(launchState().gameOver);
    }
    // Back within the camera's reach, as a power jump brings it: the run goes on.
    void recover() {
        character().object().setWorldPosition({0, parts().cameraMovement->maxY - 1, 0});
        frames(1);
        ASSERT_FALSE(launchState().gameOver);
    }
    // Stands on the floor, dismisses the logo, waits for its fade, and launches.
    void launch() {
        seconds(0.5f);
        tap();
        seconds(1.2f);
        tap();
    }

    const GameSceneParts& parts() const { return *currentGameScene(*rt); }
    // This game's launch state (a new one with each start()).
    GameLaunchValues& launchState() const { return gameLaunch(*rt).values; }
    MainCharacterController& character() const { return *parts().character; }
    Body& body() const { return *parts().character->rigid2D; }
    SceneController& world() const { return *parts().world; }
    GameManager& game() const { return *parts().gameManager; }
    SkinController& store() const { return *gameLaunch(*rt).live.skinController; }

    std::filesystem::path dir;
    GameLaunchValues atStart;      // what the next start()'s launch state begins with (a fresh launch's)
    bool backgroundSaves = false;  // as the window's game saves, for the next start()
    std::unique_ptr<Runtime> rt;
};

}  // namespace mw
