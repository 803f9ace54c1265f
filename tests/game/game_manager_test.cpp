/*
 * Steps a real game scene frame by frame and checks how a run ends, what the labels say, what a
 * scene's start-up offers and which ad the game-over card brings. The tests write the state
 * themselves (height, score, saved settings, death count, clock), let frames pass, then read the
 * widgets. The launch state outlives a scene load, so the cadence tests set it on one scene and
 * read the offer from the next. The ad tests set the due flag by hand and watch the card over
 * simulated seconds.
 */
#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/ui/text.h"
#include "record/progress_file.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

using FallTest = GameFixture;

// The line five units below maxY belongs to neither side: a run ends only below it and recovers
// only above it. So the same -5 is alive before the fall to -5.01 and still over after it, and
// only -4.9 brings the run back.
TEST_F(FallTest, ExactlyFiveBelowNeitherEndsNorRecovers) {
    start();
    // With physics off, gravity cannot move the character away from the exact height being
    // checked.
    body().setSimulated(false);
    SceneObject& c = character().object();
    const float maxY = parts().cameraMovement->maxY;
    c.setWorldPosition({0, maxY - 5, 0});
    frames(2);
    EXPECT_FALSE(launchState().gameOver);
    c.setWorldPosition({0, maxY - 5.01f, 0});
    frames(1);
    EXPECT_TRUE(launchState().gameOver);
    EXPECT_EQ(launchState().cantDeaths, 1);
    EXPECT_TRUE(game().screenGameOver->activeSelf());
    c.setWorldPosition({0, maxY - 5, 0});
    frames(2);
    EXPECT_TRUE(launchState().gameOver);
    c.setWorldPosition({0, maxY - 4.9f, 0});
    frames(1);
    EXPECT_FALSE(launchState().gameOver);
    EXPECT_FALSE(game().screenGameOver->activeSelf());
    // Recovering does not take back the counted death, so the cadence rules still see it.
    EXPECT_EQ(launchState().cantDeaths, 1);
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
    // Called directly, without a fall: the game over itself stores the new best and fills the
    // card's score.
    game().GameOver();
    EXPECT_EQ(rt->settings().get("zelk_score"), 9);
    EXPECT_EQ(game().text_score->text, "9");
}

using Hud = GameFixture;

// The heads-up display shows the stored level, and the experience it needs to leave it.
TEST_F(Hud, TheLevelNumberIsTheStoredLevel) {
    const std::pair<int, const char*> cases[] = {{0, "0/500"}, {7, "0/6500"}, {52, "0/99999999"}};
    for (auto [level, progress] : cases) {
        start(1, [level](Settings& s) { s.set("Level", level); });
        frames(1);
        EXPECT_EQ(game().level_text->text, std::to_string(level));
        EXPECT_EQ(game().nextUpgrade->text, progress) << level;
        rt.reset();
    }
}

// The skins button's mark shows at start-up from 50 coins, the price of a skin.
TEST_F(Hud, TheSkinsMarkShowsFromFiftyCoins) {
    for (const int coins : {49, 50}) {
        // The record must be on disk before start(), which reads it. The check of total_money
        // proves it was read, so the mark is judged on the intended sum.
        MoneyAndStuff record = MoneyAndStuff::makeNew();
        record.total_money = coins;
        ASSERT_TRUE(writeProgressFile((dir / "s.ave").string(), record).ok());
        start();
        EXPECT_EQ(store().moneyAndStuff.total_money, coins);
        EXPECT_EQ(game().exclamationSkins->activeSelf(), coins >= 50) << coins;
        rt.reset();
    }
}

using Cadence = GameFixture;

// What a game scene's start-up offers, from the game overs so far, the coin requests and the
// time since the last offer.
TEST_F(Cadence, TheCoinButtonAfterEveryThirdGameOverOrAMinute) {
    struct Case {
        int deaths;
        bool coinsRequested;
        double seconds;
        bool offered;
    };
    // A count above zero that divides by three offers the button unless coins were requested,
    // while more than a minute offers it regardless: {3, true, 0} is refused, {3, true, 61} is
    // not. Zero deaths do not count as a third.
    const Case cases[] = {{2, false, 0, false}, {3, false, 0, true},  {6, false, 0, true},
                          {3, true, 0, false},  {3, true, 61, true},  {0, false, 59, false},
                          {0, false, 61, true}, {4, false, 61, true}, {0, false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deaths << " deaths, " << c.seconds << " s");
        start();
        launchState().cantDeaths = c.deaths;
        launchState().okAdCoins = c.coinsRequested;
        rt->clock().advance(c.seconds);
        // The offer is decided as a scene starts, so the values set above need a second scene to
        // act on them.
        rt->loadScene(0);
        frames(2);
        EXPECT_EQ(game().buttonCoinx10->activeSelf(), c.offered);
    }
}

TEST_F(Cadence, TheInterstitialEveryFourthGameOverOrAfterTwoAndAHalfMinutes) {
    struct Case {
        int deaths;
        double seconds;
        bool due;
    };
    // Here the count must be a multiple of four above zero, so 6 is not due; one death is due only
    // once the time passes 150 seconds.
    const Case cases[] = {{2, 0, false}, {3, 0, false}, {4, 0, true},    {6, 0, false},
                          {8, 0, true},  {0, 0, false}, {1, 149, false}, {1, 151, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deaths << " deaths, " << c.seconds << " s");
        start();
        launchState().cantDeaths = c.deaths;
        // Kept to tell which rule fired: {4, 0} and {1, 151} are both due, but only the second
        // changes this time.
        const auto before = gameLaunch(*rt).live.adsManager->timeInterstital;
        rt->clock().advance(c.seconds);
        rt->loadScene(0);
        frames(2);
        EXPECT_EQ(game().timeToInterstitial, c.due);
        // The 150-second rule moves its time on; the count rule leaves it.
        EXPECT_EQ(gameLaunch(*rt).live.adsManager->timeInterstital != before, c.seconds > 150);
    }
}

class GameOverAds : public GameFixture {
protected:
    // Sets the due flag over whatever start-up decided, and requests the interstitial just before
    // the fall, so its loading is still under way when the card opens. A fill of 0 means no ad
    // ever loads.
    void fallWith(bool interstitialDue, float fill = 1) {
        start();
        rt->ads().simulation().fill = fill;
        seconds(0.6f);
        game().timeToInterstitial = interstitialDue;
        if (interstitialDue) gameLaunch(*rt).live.adsManager->adsInterstitial->RequestInterstitial();
        fall();
    }
};

TEST_F(GameOverAds, ABannerWhenNoInterstitialIsDueAndItGoesOnRecovery) {
    fallWith(false);
    EXPECT_FALSE(game().spinner->activeSelf());
    seconds(2);
    EXPECT_TRUE(rt->ads().bannerShown());
    recover();
    EXPECT_FALSE(rt->ads().bannerShown());
}

TEST_F(GameOverAds, ADueInterstitialIsWaitedForAndShownInsteadOfABanner) {
    fallWith(true);
    EXPECT_TRUE(game().spinner->activeSelf());
    seconds(1.4f);
    EXPECT_FALSE(rt->ads().fullScreenUp());
    seconds(0.3f);  // loaded after 1.5 s, seen at the next poll
    EXPECT_EQ(rt->ads().fullScreenName(), "interstitial");
    rt->ads().steer({"close"});
    seconds(0.3f);
    EXPECT_FALSE(game().spinner->activeSelf());
    EXPECT_FALSE(game().timeToInterstitial);
    // Counts banners made at any time, so one shown briefly and hidden again would fail too.
    EXPECT_EQ(rt->ads().bannersMade(), 0);
}

// The spinner is still up at 5.2 seconds and gone by 5.4. Once the wait is given up, no banner
// takes the interstitial's place.
TEST_F(GameOverAds, AnInterstitialThatNeverLoadsCostsAboutFiveSecondsAndAThird) {
    fallWith(true, 0);
    seconds(5.2f);
    EXPECT_TRUE(game().spinner->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(game().spinner->activeSelf());
    EXPECT_FALSE(rt->ads().fullScreenUp());
    EXPECT_FALSE(rt->ads().bannerShown());
}

// Halves round up, so 122.5 gives 123 where rounding to even would give 122. A small negative
// gives "0" and not "-0", and large values keep all their digits, without an exponent.
TEST(ExperienceCounter, WholeNumbers) {
    EXPECT_EQ(GameManager::formatWhole(123.4), "123");
    EXPECT_EQ(GameManager::formatWhole(122.5), "123");
    EXPECT_EQ(GameManager::formatWhole(0.2), "0");
    EXPECT_EQ(GameManager::formatWhole(-0.2), "0");
    EXPECT_EQ(GameManager::formatWhole(99999999.6), "100000000");
}

}  // namespace
}  // namespace mw
