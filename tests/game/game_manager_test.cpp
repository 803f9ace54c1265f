#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

using FallTest = GameFixture;

TEST_F(FallTest, ExactlyFiveBelowNeitherEndsNorRecovers) {
    start();
    body().setSimulated(false);
    SceneObject& c = character().object();
    const float maxY = parts().cameraMovement->maxY;
    c.setWorldPosition({0, maxY - 5, 0});
    frames(2);
    EXPECT_FALSE(GameManager::gameOver);
    c.setWorldPosition({0, maxY - 5.01f, 0});
    frames(1);
    EXPECT_TRUE(GameManager::gameOver);
    EXPECT_EQ(GameManager::cantDeaths, 1);
    EXPECT_TRUE(game().screenGameOver->activeSelf());
    c.setWorldPosition({0, maxY - 5, 0});
    frames(2);
    EXPECT_TRUE(GameManager::gameOver);
    c.setWorldPosition({0, maxY - 4.9f, 0});
    frames(1);
    EXPECT_FALSE(GameManager::gameOver);
    EXPECT_FALSE(game().screenGameOver->activeSelf());
    EXPECT_EQ(GameManager::cantDeaths, 1);
}

TEST_F(FallTest, TheBestScoreLabelFollowsTheScoreOnlyOnceItPassesTheBest) {
    start(1, [](Settings& s) { s.set("zelk_score", 7); });
    EXPECT_EQ(game().bestScore->text, "7");
    character().score = 7;
    frames(1);
    EXPECT_EQ(game().bestScore->text, "7");
    character().score = 9;
    frames(1);
    EXPECT_EQ(game().bestScore->text, "9");
    EXPECT_EQ(game().realScore->text, "9");
    game().GameOver();
    EXPECT_EQ(rt->settings().get("zelk_score"), 9);
    EXPECT_EQ(game().text_score->text, "9");
}

TEST(ExperienceCounter, WholeNumbers) {
    EXPECT_EQ(GameManager::formatWhole(123.4), "123");
    EXPECT_EQ(GameManager::formatWhole(122.5), "123");
    EXPECT_EQ(GameManager::formatWhole(0.2), "0");
    EXPECT_EQ(GameManager::formatWhole(-0.2), "0");
    EXPECT_EQ(GameManager::formatWhole(99999999.6), "100000000");
}

}  // namespace
}  // namespace mw
