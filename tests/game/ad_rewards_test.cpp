#include <gtest/gtest.h>

#include "platform/ads/ad_network.h"
#include "platform/ui/button.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

using Rewards = GameFixture;

TEST_F(Rewards, AVideoThatNeverLoadsShowsTheErrorSignAndGivesTheButtonBack) {
    start();
    rt->ads().simulation().fill = 0;  // no ad to be had
    game().buttonCoinx10->setActive(true);
    ASSERT_TRUE(game().buttonCoinx10->getComponent<Button>()->click());
    EXPECT_FALSE(game().buttonCoinx10->activeSelf());
    EXPECT_TRUE(game().spinner->activeSelf());
    EXPECT_TRUE(GameManager::okAdCoins);
    seconds(7.9f);
    EXPECT_FALSE(game().errorAdMessage->activeSelf());
    seconds(0.15f);  // 3 s, then ten polls half a second apart
    EXPECT_TRUE(game().errorAdMessage->activeSelf());
    EXPECT_TRUE(game().buttonCoinx10->activeSelf());
    EXPECT_TRUE(game().spinner->activeSelf());
    seconds(0.25f);
    EXPECT_FALSE(game().spinner->activeSelf());
    seconds(3);  // two seconds shown, half a second of fading
    EXPECT_FALSE(game().errorAdMessage->activeSelf());
    EXPECT_TRUE(game().coinReward);  // still pending: granted by a later won reward
}

TEST_F(Rewards, AWatchedVideoGrantsFifteenCoinsCountedUp) {
    start();  // the first frame asked for a video; it loads 1.5 s later
    store().moneyAndStuff.total_money = 40;
    game().LoadAdReward(1);
    seconds(3.4f);
    EXPECT_FALSE(rt->ads().fullScreenUp());
    seconds(0.15f);
    EXPECT_TRUE(rt->ads().fullScreenUp());  // shown 3.5 s after the press
    EXPECT_EQ(rt->time().timeScale(), 0);   // the game waits behind the ad
    EXPECT_TRUE(rt->input().captured());
    seconds(5.1f);  // the video plays to its end and closes
    EXPECT_FALSE(rt->ads().fullScreenUp());
    frames(2);
    EXPECT_FALSE(game().coinReward);
    seconds(1.2f);
    EXPECT_EQ(store().moneyAndStuff.total_money, 55);
    EXPECT_TRUE(game().exclamationSkins->activeSelf());
    EXPECT_FALSE(game().spinner->activeSelf());
    rt.reset();
    ImprovementsSystem::Level = 0;
    start();
    EXPECT_EQ(store().moneyAndStuff.total_money, 55);  // saved
}

TEST_F(Rewards, AVideoClosedEarlyEarnsNothing) {
    start();
    seconds(2);
    store().moneyAndStuff.total_money = 10;
    game().LoadAdReward(1);
    seconds(3.6f);
    ASSERT_TRUE(rt->ads().fullScreenUp());
    ASSERT_TRUE(rt->findActive("AdClose")->getComponent<Button>()->click());
    EXPECT_FALSE(rt->ads().fullScreenUp());
    EXPECT_EQ(rt->time().timeScale(), 1);
    seconds(2);
    EXPECT_EQ(store().moneyAndStuff.total_money, 10);
    EXPECT_TRUE(game().coinReward);
}

TEST_F(Rewards, APowerJumpContinuesTheRunFromTheCamera) {
    start();
    seconds(2);  // a video is loaded by now
    body().setSimulated(false);
    character().object().setWorldPosition({0, -9, 0});
    frames(1);
    ASSERT_TRUE(GameManager::gameOver);
    ASSERT_TRUE(game().buttonAd->getComponent<Button>()->click());
    EXPECT_FALSE(game().buttonAd->getComponent<Button>()->interactable);
    EXPECT_FALSE(game().showButton);
    seconds(1.6f);
    ASSERT_TRUE(rt->ads().fullScreenUp());
    const int holeBarWait = world().LastHOLEBAR;
    body().setSimulated(true);
    EXPECT_EQ(rt->ads().steer({"finish"}), "ads: the video played to its end and closed");
    frames(1);
    EXPECT_FALSE(GameManager::gameOver);
    EXPECT_FALSE(game().screenGameOver->activeSelf());
    EXPECT_FALSE(game().floor->activeSelf());
    EXPECT_TRUE(game().moreExp->activeSelf());
    EXPECT_TRUE(character().times2);
    EXPECT_EQ(world().LastHOLEBAR, holeBarWait + 150);
    EXPECT_LT(parts().cameraMovement->maxY - character().object().worldPosition().y, 5);
    frames(3);
    EXPECT_FLOAT_EQ(rt->time().timeScale(), 0.1f);  // after 0.02 real seconds
    EXPECT_GT(body().velocity().y, 30);
    seconds(1.1f);
    EXPECT_FLOAT_EQ(rt->time().timeScale(), 1);
    // A second game over in this run: the offer is gone.
    body().setSimulated(false);
    character().object().setWorldPosition({0, parts().cameraMovement->maxY - 6, 0});
    frames(1);
    EXPECT_TRUE(GameManager::gameOver);
    EXPECT_FALSE(game().buttonAd->getComponent<Button>()->interactable);
}

}  // namespace
}  // namespace mw
