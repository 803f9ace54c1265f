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

// Building the scenes and playing their first frames never makes the music itself: a start that
// has no music yet shows its first picture without waiting for it.
TEST_F(MusicArrival, TheScenesAreBuiltWithoutWaitingForTheMusic) {
    makeGameMusicAfterTheFirstPicture();  // nothing makes the music until asked
    if (gameMusic(false)) GTEST_SKIP() << "an earlier test of this process made the music";
    start();
    frames(5);
    EXPECT_EQ(gameMusic(false), nullptr);
    EXPECT_EQ(store().audioMusic->clip, nullptr);
}

}  // namespace
}  // namespace mw
