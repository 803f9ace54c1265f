/*
 * Claims the launch's manager slot, then initializes the ad network before the interstitial and
 * rewarded wrappers start; the show calls do nothing while their wrapper is null.
 */
#include "ads/ads_manager.h"

#include "ads/ad_identifiers.h"
#include "game/game_launch.h"
#include "platform/ads/ad_network.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

namespace mw {

AdsManager::~AdsManager() {
    // The launch state is reached through the runtime, which may already be gone.
    if (!Runtime::exists()) return;
    AdsManager*& adsManager = gameLaunch(runtime()).live.adsManager;
    // A duplicate that lost the claim must leave the holder's slot alone.
    if (adsManager == this) adsManager = nullptr;
}

void AdsManager::onCreate() {
    // The launch's one ad manager: a later copy (brought by a reloaded scene) goes.
    if (!claimSingleton(gameLaunch(runtime()).live.adsManager, *this)) return;
    timeInterstital = clock().now();
    InitializeTestBanner();
    adsInterstitial = std::make_unique<AdsInterstitial>();
    adsInterstitial->Start();
    adsRewarded = std::make_unique<AdsRewardedVideo>();
    adsRewarded->Start();
}

void AdsManager::InitializeTestBanner() {
    runtime().ads().initialize(kAdAppId);
}

void AdsManager::ShowBanner() {
    if (adBannerView) adBannerView->RequestBanner();
}

void AdsManager::ShowInterstitial() {
    if (adsInterstitial) adsInterstitial->ShowIntertitial();
}

}  // namespace mw
