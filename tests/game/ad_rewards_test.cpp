#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "levels/level_table.h"
#include "platform/ads/ad_network.h"
#include "platform/device/device.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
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
    EXPECT_TRUE(launchState().okAdCoins);
    seconds(7.9f);
    EXPECT_FALSE(game().errorAdMessage->activeSelf());
    seconds(0.15f);  // 3 s, then ten polls half a second apart
    EXPECT_TRUE(game().errorAdMessage->activeSelf());
    EXPECT_TRUE(game().buttonCoinx10->activeSelf());
    EXPECT_TRUE(game().spinner->activeSelf());
    seconds(0.25f);
    EXPECT_FALSE(game().spinner->activeSelf());
    const int attached = rt->ads().rewardedVideo().onAdLoaded.attachedEver();
    seconds(3);  // two seconds shown, half a second of fading
    EXPECT_FALSE(game().errorAdMessage->activeSelf());
    // The faded sign re-attaches the wrapper to the network's video.
    EXPECT_EQ(rt->ads().rewardedVideo().onAdLoaded.attachedEver(), attached + 1);
    EXPECT_EQ(rt->ads().rewardedVideo().onAdLoaded.size(), 1u);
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
    start();
    EXPECT_EQ(store().moneyAndStuff.total_money, 55);  // saved
}

// At the top of the count a coin or a reward leaves the most coins there can be, never a
// negative count (and the count-up never leaves the integer range on the way).
TEST_F(Rewards, CoinsStopAtTheMostThereCanBe) {
    constexpr int kMost = 2147483647;
    start();
    store().moneyAndStuff.total_money = kMost - 1;
    SceneObject& coin = *world().prefabCoin;
    for (int i = 0; i < 2; ++i) {
        coin.setActive(true);
        character().onTriggerBegin(coin);
    }
    EXPECT_EQ(store().moneyAndStuff.total_money, kMost);
    EXPECT_EQ(store().LoadMoneyAndStuff()->total_money, kMost);

    store().moneyAndStuff.total_money = kMost - 5;
    game().LoadAdReward(1);
    seconds(3.5f);
    ASSERT_TRUE(rt->ads().fullScreenUp());
    seconds(5.1f);
    frames(2);
    seconds(1.2f);
    EXPECT_EQ(store().moneyAndStuff.total_money, kMost);
    EXPECT_EQ(store().LoadMoneyAndStuff()->total_money, kMost);
    frames(1);
    EXPECT_EQ(game().text_money->text, "2147483647");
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
    ASSERT_TRUE(launchState().gameOver);
    ASSERT_TRUE(game().buttonAd->getComponent<Button>()->click());
    EXPECT_FALSE(game().buttonAd->getComponent<Button>()->interactable);
    EXPECT_FALSE(game().showButton);
    seconds(1.6f);
    ASSERT_TRUE(rt->ads().fullScreenUp());
    EXPECT_TRUE(rt->ads().bannerShown());  // the game over's banner
    const int holeBarWait = world().LastHOLEBAR;
    body().setSimulated(true);
    EXPECT_EQ(rt->ads().steer({"finish"}), "ads: the video played to its end and closed");
    frames(1);
    EXPECT_FALSE(rt->ads().bannerShown());
    const Vec3 at = game().posPowerJump->worldPosition();
    EXPECT_FLOAT_EQ(character().object().worldPosition().x, at.x);
    EXPECT_FLOAT_EQ(character().object().worldPosition().y, at.y);
    EXPECT_EQ(body().velocity().y, 0);
    // The launch: the level's factor x 250, as a force over the next physics step.
    while (body().velocity().y == 0) frames(1);
    const float step = rt->time().fixedDeltaTime();
    const float force = levelRow(launchState().Level).dynamite * 250;
    const float g = rt->physics().gravity().y * body().gravityScale;
    EXPECT_NEAR(body().velocity().y, (force / body().mass + g) * step, 0.01f);
    EXPECT_FALSE(launchState().gameOver);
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
    EXPECT_TRUE(launchState().gameOver);
    EXPECT_FALSE(game().buttonAd->getComponent<Button>()->interactable);
}

TEST_F(Rewards, PaidCoinsAreOwnedAndSavedTheMomentTheVideoPays) {
    start();
    store().moneyAndStuff.total_money = 35;
    game().LoadAdReward(1);
    seconds(3.6f);
    ASSERT_TRUE(rt->ads().fullScreenUp());
    rt->ads().steer({"finish"});
    frames(2);
    // Leaving now (the skin screen, the back key) loses nothing: the count-up is only the counter.
    EXPECT_EQ(store().moneyAndStuff.total_money, 50);
    EXPECT_EQ(store().LoadMoneyAndStuff()->total_money, 50);
    EXPECT_NE(game().text_money->text, "50");
    seconds(1.2f);
    EXPECT_EQ(game().text_money->text, "50");
}

TEST_F(Rewards, AVideoPaysTheRequestThatShowedIt) {
    start();
    rt->ads().simulation().fill = 0;
    seconds(2);
    game().LoadAdReward(1);  // no video to be had: the coin request stays pending
    seconds(9);
    ASSERT_TRUE(game().coinReward);
    rt->ads().simulation().fill = 1;
    body().setSimulated(false);
    character().object().setWorldPosition({0, -9, 0});
    frames(1);
    ASSERT_TRUE(launchState().gameOver);
    const int coins = store().moneyAndStuff.total_money;
    game().LoadAdReward(0);
    seconds(3.6f);
    ASSERT_TRUE(rt->ads().fullScreenUp());
    rt->ads().steer({"finish"});
    frames(2);
    EXPECT_FALSE(launchState().gameOver);  // the run goes on
    EXPECT_FALSE(game().jumpReward);
    EXPECT_TRUE(game().coinReward);  // still waiting for a video of its own
    seconds(1.5f);
    EXPECT_EQ(store().moneyAndStuff.total_money, coins);
}

// After a failed load, and after a video closed before its end, a later press gets a video.
TEST_F(Rewards, ARewardButtonThatComesBackWorks) {
    start();
    rt->ads().simulation().fill = 0;
    seconds(2);
    ASSERT_FALSE(gameLaunch(*rt).live.adsManager->adsRewarded->IsLoaded());
    game().LoadAdReward(1);
    seconds(9);
    ASSERT_TRUE(game().buttonCoinx10->activeSelf());  // the button is back
    rt->ads().simulation().fill = 1;
    ASSERT_TRUE(game().buttonCoinx10->getComponent<Button>()->click());
    seconds(3.6f);
    ASSERT_TRUE(rt->ads().fullScreenUp());
    rt->ads().steer({"close"});
    EXPECT_FALSE(gameLaunch(*rt).live.adsManager->adsRewarded->IsLoaded());
    seconds(7);
    EXPECT_TRUE(gameLaunch(*rt).live.adsManager->adsRewarded->IsLoaded());  // asked for again after a while
    EXPECT_FALSE(game().errorAdMessage->activeSelf());
}

// A press with no video at hand asks for one itself, sooner than the retry would.
TEST_F(Rewards, APressWithNoVideoAtHandAsksForOne) {
    start();
    rt->ads().simulation().fill = 0;
    seconds(1.6f);  // the start-up's video failed at 1.5 s
    ASSERT_TRUE(gameLaunch(*rt).live.adsManager->adsRewarded->isFailed);
    rt->ads().simulation().fill = 1;
    game().LoadAdReward(1);
    EXPECT_TRUE(gameLaunch(*rt).live.adsManager->adsRewarded->isLoading());
    seconds(3.6f);  // loaded 1.5 s after the press, seen at the first poll
    EXPECT_EQ(rt->ads().fullScreenName(), "rewarded");
}

TEST_F(Rewards, TheBackKeyClosesAFullScreenAdAndNeverQuitsFromUnderIt) {
    start();
    game().LoadAdReward(1);
    seconds(3.6f);
    ASSERT_TRUE(rt->ads().fullScreenUp());
    rt->input().backKey();
    frames(1);
    EXPECT_FALSE(rt->ads().fullScreenUp());
    EXPECT_FALSE(rt->device().quitRequested());
    EXPECT_EQ(rt->time().timeScale(), 1);
    EXPECT_FALSE(rt->input().captured());
    EXPECT_EQ(store().moneyAndStuff.total_money, 0);  // closed before its end
    rt->input().backKey();
    frames(1);
    EXPECT_FALSE(rt->device().quitRequested());  // no ad up: the game's own back, the pause card
    EXPECT_TRUE(rt->paused());
}

}  // namespace
}  // namespace mw
