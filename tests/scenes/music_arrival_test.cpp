#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/sound_source.h"
#include "scenario/game_fixture.h"
#include "scenes/sounds/game_sounds.h"

namespace mw {
namespace {

using MusicArrival = GameFixture;

// As in the window: the music loop is still being made while the first scene is built, and the
// scene does not wait for it.
TEST_F(MusicArrival, TheMusicJoinsItsSourceWhenMadeAndPlaysIfTheMusicIsOn) {
    makeGameMusicAhead();
    start();
    for (int i = 0; i < 2000 && !store().audioMusic->clip; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frames(1);
    }
    ASSERT_EQ(store().audioMusic->clip, gameMusic());
    frames(1);
    EXPECT_TRUE(store().audioMusic->isPlaying());
    EXPECT_TRUE(store().audioMusic->loop);
}

// As in the page: the music loop is made once the first picture is up, so nothing the first
// scene builds may ask for it and make it then.
TEST_F(MusicArrival, TheFirstSceneIsBuiltWithoutMakingTheMusicWhenItComesAfterThePicture) {
    makeGameMusicAfterTheFirstPicture();
    start();
    frames(2);
    EXPECT_EQ(gameMusic(false), nullptr) << "the music loop was made before the first picture";
}

}  // namespace
}  // namespace mw
