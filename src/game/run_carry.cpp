/*
 * Copies the state that outlives a scene into a plain record and puts such a record back. The two
 * functions mirror each other field by field, so a value added to one needs its counterpart in the
 * other. Parts of the launch that may be absent are checked on both sides, and times travel as
 * whole microseconds since the clock's epoch.
 */
#include "game/run_carry.h"

#include <chrono>

#include "ads/ads_manager.h"
#include "game/game_launch.h"
#include "platform/ads/ad_network.h"
#include "platform/audio/sound_source.h"
#include "platform/scene/runtime.h"
#include "skins/skin_controller.h"

namespace mw {
namespace {

// The cast cuts towards zero: on a nanosecond clock 1,234,567,890 ns becomes 1,234,567 and comes
// back as 1,234,567,000 ns. Recording that restored time again gives the same number.
std::int64_t microsOf(WallClock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}
WallClock::TimePoint timeOf(std::int64_t micros) {
    return WallClock::TimePoint(
        std::chrono::duration_cast<WallClock::TimePoint::duration>(std::chrono::microseconds(micros)));
}

}  // namespace

RunStart takeRunStart(Runtime& runtime) {
    RunStart s;
    s.mark = runtime.mark();
    const GameLaunch& launch = gameLaunch(runtime);
    const GameLaunchValues& v = launch.values;
    s.gameOver = v.gameOver;
    s.cantDeaths = v.cantDeaths;
    s.okAdCoins = v.okAdCoins;
    // With no time set the field stays empty, which is different from a time of zero.
    if (v.toGetAds) s.toGetAdsMicros = microsOf(*v.toGetAds);
    s.firstTime = v.firstTime;
    if (const SkinController* store = launch.live.skinController; store && store->audioMusic)
        s.musicPlaying = store->audioMusic->isPlaying();
    s.countTutorial = v.countTutorial;
    s.tutorial = v.tutorial;
    // Only the number and the words are kept; the picture is left out of the record.
    for (const Cartel& sign : v.carriedOver) s.carriedSigns.push_back({sign.nrMessage, sign.Message});
    if (const AdsManager* ads = launch.live.adsManager) {
        s.interstitialTimerMicros = microsOf(ads->timeInterstital);
        if (ads->adsInterstitial) s.interstitialError = ads->adsInterstitial->error;
        if (const AdsRewardedVideo* video = ads->adsRewarded.get()) {
            s.rewardedWinned = video->isRewardedWinned;
            s.rewardedClosed = video->isClosed;
            s.rewardedFailed = video->isFailed;
            s.rewardedLoading = video->isLoading();
            s.rewardedOpen = video->videoUp();
            s.rewardedEarned = video->lastEarned();
        }
    }
    s.ads = runtime.ads().state();
    return s;
}

void resumeRunStart(Runtime& runtime, const RunStart& s) {
    runtime.resumeAt(s.mark);
    GameLaunch& launch = gameLaunch(runtime);
    GameLaunchValues& v = launch.values;
    v.gameOver = s.gameOver;
    v.cantDeaths = s.cantDeaths;
    v.okAdCoins = s.okAdCoins;
    // Cleared first, so a record without a time also removes one that this launch already holds.
    v.toGetAds.reset();
    if (s.toGetAdsMicros) v.toGetAds = timeOf(*s.toGetAdsMicros);
    v.firstTime = s.firstTime;
    // The music is touched only when its state differs from the record, so a track that is already
    // playing is not started a second time.
    if (SkinController* store = launch.live.skinController;
        store && store->audioMusic && store->audioMusic->isPlaying() != s.musicPlaying) {
        if (s.musicPlaying)
            store->audioMusic->play();
        else
            store->audioMusic->stop();
    }
    v.countTutorial = s.countTutorial;
    v.tutorial = s.tutorial;
    // The sign's picture is the board's: the carried sign shows its words.
    v.carriedOver.clear();
    for (const RunStart::Sign& sign : s.carriedSigns)
        v.carriedOver.push_back(Cartel{{}, sign.message, sign.nrMessage});
    // Both stay null when the launch has no such ad; otherwise they share ownership of the ad
    // objects the manager's parts hold, for the ad network to take up at the end.
    std::shared_ptr<BannerAd> banner;
    std::shared_ptr<InterstitialAd> interstitial;
    if (AdsManager* ads = launch.live.adsManager) {
        ads->timeInterstital = timeOf(s.interstitialTimerMicros);
        if (ads->adBannerView) banner = ads->adBannerView->bannerView;
        if (ads->adsInterstitial) {
            ads->adsInterstitial->error = s.interstitialError;
            interstitial = ads->adsInterstitial->interstitial;
        }
        if (AdsRewardedVideo* video = ads->adsRewarded.get()) {
            video->isRewardedWinned = s.rewardedWinned;
            video->isClosed = s.rewardedClosed;
            video->isFailed = s.rewardedFailed;
            // These three were read through the video's methods and not its fields, so they go
            // back together through one call.
            video->takeOver(s.rewardedLoading, s.rewardedOpen, s.rewardedEarned);
        }
    }
    // Comes last, once the manager's fields are in place and the two ad objects have been
    // collected.
    runtime.ads().resume(s.ads, banner, interstitial);
}

}  // namespace mw
