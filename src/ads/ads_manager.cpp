/*
 * Brings up the ad network and its wrappers when the component is created, then forwards show
 * calls to them.
 */
#include "ads/ads_manager.h"

#include "ads/ad_identifiers.h"
#include "platform/ads/ad_network.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

namespace mw {

AdsManager::~AdsManager() {
    // A duplicate that lost the claim must not clear the pointer to the live manager.
    if (instance == this) instance = nullptr;
}

void AdsManager::onCreate() {
    // A refused claim leaves both wrappers null, which is why ShowInterstitial() checks its
    // pointer.
    if (!claimSingleton(instance, *this)) return;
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
