#pragma once
#include <array>
#include <memory>

#include "platform/ads/ad_event.h"
#include "platform/device/wall_clock.h"
#include "platform/scene/component.h"

namespace mw {

class BannerAd;
class InterstitialAd;
class RewardedVideoAd;

// The banner at the bottom of the screen at game over.
class AdBannerView : public Component {
public:
    std::shared_ptr<BannerAd> bannerView;  // the banner most recently requested
    void RequestBanner();
    void HideBanner();
};

// The interstitial shown at the due game overs.
class AdsInterstitial {
public:
    std::shared_ptr<InterstitialAd> interstitial;
    bool error = false;

    ~AdsInterstitial();
    void Start();
    void RESTART();
    void RequestInterstitial();
    bool ShowIntertitial();
    bool IsLoaded() const;
    bool IsError() const { return error; }

private:
    std::array<AdHandle, 5> handlers_{};
};

// The one shared rewarded video: its events set the flags that the game polls.
class AdsRewardedVideo {
public:
    RewardedVideoAd* reward = nullptr;
    bool isRewardedWinned = false;
    bool isClosed = false;
    bool isFailed = false;

    ~AdsRewardedVideo();
    void Start();
    void RESTART();
    void RequestRewardVideo();
    // Shows the loaded video; whether it is now up.
    bool ShowReward();
    bool IsLoaded() const;
    // A load asked for and not answered yet.
    bool isLoading() const { return loading_; }
    // No video at hand and none coming, after a failed load or a video closed before its end.
    bool wantsAnotherVideo() const;
    // What a run that begins mid-launch takes over: a video up, and whether the last paid.
    bool videoUp() const { return open_; }
    bool lastEarned() const { return earned_; }
    void takeOver(bool loading, bool open, bool earned) {
        loading_ = loading;
        open_ = open;
        earned_ = earned;
    }

private:
    std::array<AdHandle, 7> handlers_{};
    bool loading_ = false;
    bool open_ = false;    // a video is up
    bool earned_ = false;  // the last video shown paid its reward
};

// The ad manager, one for the launch (the launch state's `adsManager`): starts the ad network
// once and holds the three ad wrappers.
class AdsManager : public Component {
public:
    AdBannerView* adBannerView = nullptr;  // scene data: the banner wrapper on the same object
    std::unique_ptr<AdsRewardedVideo> adsRewarded;
    std::unique_ptr<AdsInterstitial> adsInterstitial;
    WallClock::TimePoint timeInterstital{};

    void onCreate() override;
    ~AdsManager() override;

    void InitializeTestBanner();
    void ShowBanner();
    void ShowInterstitial();
};

}  // namespace mw
