#include <gtest/gtest.h>

#include "ads/ad_identifiers.h"
#include "ads/ads_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/ui/pointer_events.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

using Ads = GameFixture;

TEST_F(Ads, OneManagerPerProcessAndTheBannersItMakes) {
    start();
    AdsManager* first = gameLaunch(*rt).live.adsManager;
    const auto created = first->timeInterstital;
    LogCapture log;
    rt->loadScene(0);
    frames(2);
    EXPECT_EQ(log.count("Ad network (simulated) started for " + std::string(kAdAppId)), 0);  // once a process
    EXPECT_EQ(gameLaunch(*rt).live.adsManager, first);
    EXPECT_EQ(gameLaunch(*rt).live.adsManager->timeInterstital, created);

    AdBannerView& banner = *first->adBannerView;
    banner.HideBanner();  // before any request: nothing
    banner.RequestBanner();
    auto firstBanner = banner.bannerView;
    banner.RequestBanner();
    EXPECT_EQ(rt->ads().bannersMade(), 2);
    banner.HideBanner();
    EXPECT_TRUE(banner.bannerView->destroyed());
    EXPECT_FALSE(firstBanner->destroyed());  // left to the network, unreferenced
}

TEST_F(Ads, TheInterstitialLoadsFailsAndShows) {
    start();
    AdsInterstitial& ad = *gameLaunch(*rt).live.adsManager->adsInterstitial;
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_FALSE(ad.ShowIntertitial());
    rt->ads().simulation().fill = 0;
    ad.RequestInterstitial();
    seconds(2);
    EXPECT_TRUE(ad.IsError());
    rt->ads().simulation().fill = 1;
    ad.RequestInterstitial();
    EXPECT_FALSE(ad.IsError());
    seconds(2);
    ASSERT_TRUE(ad.IsLoaded());
    rt->ads().simulation().fill = 0;  // a later load that fails keeps the one ready to show
    ad.RequestInterstitial();
    seconds(2);
    EXPECT_TRUE(ad.IsError());
    ASSERT_TRUE(ad.IsLoaded());
    LogCapture log;
    EXPECT_TRUE(ad.ShowIntertitial());
    EXPECT_TRUE(rt->ads().fullScreenUp());
    EXPECT_EQ(rt->ads().steer({"close"}), "ads: the ad was closed");
    EXPECT_TRUE(log.contains(LogLevel::Info, "INTERSTITIAL:OPENING"));
    EXPECT_TRUE(log.contains(LogLevel::Info, "INTERSTITIAL:CLOSED"));
}

TEST_F(Ads, TheRewardedVideosFlags) {
    start();
    AdsRewardedVideo& video = *gameLaunch(*rt).live.adsManager->adsRewarded;
    rt->ads().simulation().fill = 0;
    LogCapture log;
    video.RequestRewardVideo();
    seconds(2);
    EXPECT_TRUE(video.isFailed);
    EXPECT_TRUE(log.contains(LogLevel::Info, "REWARD:FAILED::No fillNo fill"));
    rt->ads().simulation().fill = 1;
    video.RequestRewardVideo();
    EXPECT_FALSE(video.isFailed);  // cleared at once, before the network answers
    video.RESTART();
    video.RESTART();
    seconds(2);
    EXPECT_EQ(log.count("REWARD:Loaded"), 1);  // each handler attached once
    video.ShowReward();
    EXPECT_FALSE(video.isClosed);
    rt->ads().steer({"close"});  // closed before its end: no reward
    EXPECT_TRUE(video.isClosed);
    EXPECT_FALSE(video.isRewardedWinned);
    video.RequestRewardVideo();
    seconds(2);
    ASSERT_TRUE(video.ShowReward());
    EXPECT_FALSE(video.isClosed);  // the opening clears it
    EXPECT_EQ(rt->ads().steer({"fill", "2"}),
              "ads: unknown words (fill F, delay S, video S, answer, finish, close)");
}

// The network's one rewarded video is shared: the wrapper's restart detaches its own handlers
// and leaves another's attached and working, and that one's detach leaves the wrapper's.
TEST_F(Ads, TheRewardedVideoWrapperDetachesOnlyItsOwnHandlers) {
    start();
    AdsRewardedVideo& video = *gameLaunch(*rt).live.adsManager->adsRewarded;
    RewardedVideoAd& shared = rt->ads().rewardedVideo();
    int otherRewards = 0;
    AdHandle other = shared.onAdRewarded.attach([&otherRewards] { ++otherRewards; });
    video.RESTART();
    auto watchToTheEnd = [&] {
        video.isRewardedWinned = false;
        video.RequestRewardVideo();
        seconds(2);
        ASSERT_TRUE(video.ShowReward());
        rt->ads().steer({"finish"});
        frames(2);
    };
    watchToTheEnd();
    EXPECT_TRUE(video.isRewardedWinned);
    EXPECT_EQ(otherRewards, 1);
    EXPECT_EQ(shared.onAdRewarded.size(), 2u);

    other.detach();
    watchToTheEnd();
    EXPECT_TRUE(video.isRewardedWinned);
    EXPECT_EQ(otherRewards, 1);
    EXPECT_EQ(shared.onAdRewarded.size(), 1u);
}

TEST_F(Ads, EveryDueInterstitialIsAFreshOne) {
    start();
    AdsInterstitial& ad = *gameLaunch(*rt).live.adsManager->adsInterstitial;
    for (int shown = 0; shown < 2; ++shown) {
        ad.RequestInterstitial();
        seconds(2);
        ASSERT_TRUE(ad.IsLoaded()) << "interstitial " << shown;
        EXPECT_TRUE(ad.ShowIntertitial());
        rt->ads().steer({"close"});
        EXPECT_TRUE(ad.interstitial->destroyed());  // destroyed on close
        EXPECT_FALSE(ad.IsLoaded());
    }
}

TEST_F(Ads, AFailedLoadKeepsTheVideoThatLoadedBefore) {
    start();
    AdsRewardedVideo& video = *gameLaunch(*rt).live.adsManager->adsRewarded;
    seconds(2);
    ASSERT_TRUE(video.IsLoaded());
    rt->ads().simulation().fill = 0;
    video.RequestRewardVideo();
    seconds(2);
    EXPECT_TRUE(video.isFailed);
    EXPECT_TRUE(video.IsLoaded());
    EXPECT_TRUE(video.ShowReward());
    EXPECT_EQ(rt->ads().fullScreenName(), "rewarded");
}

// The skin screen's back and draw buttons and its price sit where the banner would: the banner
// goes before the skin screen, also one still loading, and comes back at the next game over.
TEST_F(Ads, TheBannerGoesBeforeTheSkinScreen) {
    // What the player sees: the network's strip on the screen.
    auto stripUp = [&] {
        const SceneObject* strip = rt->keptAlive().find("AdBanner");
        return strip && strip->activeSelf();
    };
    for (const float shownFor : {2.0f, 0.2f}) {  // loaded, and still on its way
        SCOPED_TRACE(testing::Message() << "skins pressed " << shownFor << " s after the game over");
        start();
        seconds(0.6f);
        fall();
        seconds(shownFor);
        ASSERT_EQ(stripUp(), shownFor > 1.5f);
        ASSERT_TRUE(clickByName(*rt, "GoToSkins"));  // the game-over screen's skins button
        EXPECT_FALSE(rt->ads().bannerShown() || stripUp());
        seconds(2);
        EXPECT_EQ(rt->scene().number(), 1);
        EXPECT_FALSE(rt->ads().bannerShown() || stripUp());
        ASSERT_TRUE(clickByName(*rt, "ByeBye"));
        seconds(1);
        ASSERT_EQ(rt->scene().number(), 0);
        EXPECT_FALSE(rt->ads().bannerShown() || stripUp());
        seconds(0.6f);
        fall();
        seconds(2);
        EXPECT_TRUE(rt->ads().bannerShown() && stripUp());
    }
}

TEST(AdSimulation, SettingsFromTheEnvironmentText) {
    const AdSimulation s = AdSimulation::fromText("fill=0.5,delay=2,video=4,bogus=1,fill=x");
    EXPECT_FLOAT_EQ(s.fill, 0.5f);
    EXPECT_FLOAT_EQ(s.delay, 2);
    EXPECT_FLOAT_EQ(s.video, 4);
    EXPECT_FLOAT_EQ(AdSimulation::fromText("fill=3,delay=-1").fill, 1);
}

}  // namespace
}  // namespace mw
