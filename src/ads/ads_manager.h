#pragma once
#include "platform/device/wall_clock.h"
#include "platform/scene/component.h"

namespace mw {

// The banner at game over.
class AdBannerView {
public:
    void RequestBanner() { shown = true; }
    void HideBanner() { shown = false; }
    bool shown = false;
};

// The interstitial shown at due game overs.
class AdsInterstitial {
public:
    void RequestInterstitial() { requested = true; }
    bool IsLoaded() const { return loaded; }
    bool ShowIntertitial() {
        if (!loaded) return false;
        loaded = false;
        return true;
    }
    bool requested = false;
    bool loaded = false;
};

// The one shared rewarded video; its reward event sets isRewardedWinned. Until the ad network is
// there, no video ever loads: a request for a reward ends with the ad-error sign.
class AdsRewardedVideo {
public:
    void RequestRewardVideo() {
        requested = true;
        isFailed = false;
    }
    bool IsLoaded() const { return loaded; }
    void ShowReward() {
        if (loaded) shown = true;
    }
    void RESTART() { ++restarts; }
    bool isRewardedWinned = false;
    bool isClosed = false;
    bool isFailed = false;
    bool requested = false;
    bool loaded = false;
    bool shown = false;
    int restarts = 0;
};

// The process-wide ad manager: one instance, kept alive across scene loads.
class AdsManager : public Component {
public:
    static inline AdsManager* instance = nullptr;

    AdBannerView adBannerView;
    AdsInterstitial adsInterstitial;
    AdsRewardedVideo adsRewarded;
    WallClock::TimePoint timeInterstital{};

    void onCreate() override;
    ~AdsManager() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace mw
