#include "game/game_launch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/autoplay.h"
#include "character/main_character_controller.h"
#include "game/game_manager.h"
#include "game/settings_keys.h"
#include "levels/level_table.h"
#include "platform/physics/body.h"
#include "platform/scene/runtime.h"
#include "platform/storage/settings.h"
#include "scenes/game_scene.h"
#include "scenes/game_scenes.h"
#include "skins/skin_controller.h"
#include "support/temp_folder.h"
#include "world/camera_movement.h"

namespace mw {
namespace {

// One game of the process: a runtime on a folder of its own, made current only around its own
// frames, as the title screen's show runs beside the player's game.
struct OneGame {
    test::TempFolder folder;
    std::unique_ptr<Runtime> rt;

    OneGame() {
        rt = std::make_unique<Runtime>(RuntimeOptions{1, folder.path(), false});
        setting::new_tutorial.write(rt->settings());  // a returning player: no tutorial stop
        rt->input().setScreenSize(1080, 1920);
        registerGameScenes(*rt);
        rt->loadSceneNow(0);
    }
    ~OneGame() {
        Runtime::makeCurrent(rt.get());
        rt.reset();
    }
    // Calls into this game's components are made with its runtime current, as its frames are.
    OneGame& current() {
        Runtime::makeCurrent(rt.get());
        return *this;
    }
    void frame() { current().rt->step(1.0f / 60); }
    void tap() {
        rt->input().pointerDown({540, 300});
        frame();
        rt->input().pointerUp({540, 300});
    }
    GameLaunch& launch() { return gameLaunch(*rt); }
    const GameSceneParts& parts() { return *currentGameScene(*rt); }
    SkinController& store() { return *launch().live.skinController; }
};

// The second game's player: the bot, climbing as a player would.
struct Player {
    Autoplay bot;
    Player() { bot.setEnabled(true); }
    void frame(OneGame& g) {
        g.current();
        bot.beforeFrame(*g.rt, 1.0f / 60);
        g.frame();
    }
};

TEST(GameLaunch, AGameOverACoinAndALevelUpInOneGameLeaveTheOtherUntouched) {
    // Where the second game's player gets alone, frame for frame.
    constexpr int kFrames = 30 + 1 + 71 + 1 + 30 + 2 + 2 + 600;
    GameLaunchValues expected;
    std::string expectedState;
    {
        OneGame alone;
        Player player;
        for (int n = 0; n < kFrames; ++n) player.frame(alone);
        expected = alone.launch().values;
        expectedState = describeState(*alone.rt);
    }

    OneGame a, b;
    Player player;
    int i = 0;
    auto both = [&](int frames, const auto& inA) {
        for (int n = 0; n < frames; ++n, ++i) {
            inA();
            player.frame(b);
        }
    };
    both(30, [&] { a.frame(); });
    both(1, [&] { a.tap(); });
    both(71, [&] { a.frame(); });
    both(1, [&] { a.tap(); });
    both(30, [&] { a.frame(); });
    EXPECT_NE(a.launch().live.skinController, b.launch().live.skinController);
    EXPECT_NE(a.launch().live.adsManager, b.launch().live.adsManager);

    // In the first game: a level-up, a coin video asked for, and a fall that ends the run; the
    // video then plays to its end and pays.
    a.store().moneyAndStuff.exp = static_cast<double>(levelRow(0).points);
    a.current().parts().gameManager->LoadAdReward(1);
    both(2, [&] { a.frame(); });
    EXPECT_EQ(a.launch().values.Level, 1);
    EXPECT_TRUE(a.launch().values.okAdCoins);
    a.parts().character->rigid2D->setSimulated(false);
    a.parts().character->object().setWorldPosition({0, a.parts().cameraMovement->maxY - 6, 0});
    both(2, [&] { a.frame(); });
    EXPECT_TRUE(a.launch().values.gameOver);
    EXPECT_EQ(a.launch().values.cantDeaths, 1);
    both(600, [&] { a.frame(); });
    EXPECT_EQ(a.store().moneyAndStuff.total_money, 15);
    ASSERT_EQ(i, kFrames);

    // The second game is where it would be alone.
    const GameLaunchValues& other = b.launch().values;
    EXPECT_EQ(other.gameOver, expected.gameOver);
    EXPECT_EQ(other.cantDeaths, expected.cantDeaths);
    EXPECT_EQ(other.okAdCoins, expected.okAdCoins);
    EXPECT_EQ(other.Level, expected.Level);
    EXPECT_EQ(describeState(*b.rt), expectedState);
    EXPECT_GT(b.parts().character->score, 0);  // it climbed
    EXPECT_FALSE(other.gameOver);
}

}  // namespace
}  // namespace mw
