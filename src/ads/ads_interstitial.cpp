/*
 * Keeps one interstitial at a time and replaces it after use: closing destroys it, and the next
 * request builds and wires a fresh one before loading.
 */
#include "ads/ad_identifiers.h"
#include "ads/ads_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"

namespace mw {

AdsInterstitial::~AdsInterstitial() {
    // The closed and failed handlers capture this, so they must not outlive the object.
    detachAll(handlers_);
}

void AdsInterstitial::Start() {
    interstitial = Runtime::current().ads().makeInterstitial(kAdInterstitialId);
    InterstitialAd& ad = *interstitial;
    handlers_ = {
        ad.onAdLoaded.attach([] { Log::info("INTERSTITIAL:ISLOADED"); }),
        ad.onAdClosed.attach([this] {
            Log::info("INTERSTITIAL:CLOSED");
            if (interstitial) interstitial->destroy();
        }),
        ad.onAdOpening.attach([] { Log::info("INTERSTITIAL:OPENING"); }),
        ad.onAdFailedToLoad.attach([this] { error = true; }),
        ad.onAdLeavingApplication.attach([] { Log::info("INTERSTITIAL:LEAVING APP"); }),
    };
}

void AdsInterstitial::RESTART() {
    // Handlers come off while the old ad still exists; Start() then fills both members anew.
    detachAll(handlers_);
    interstitial.reset();
    Start();
}

void AdsInterstitial::RequestInterstitial() {
    // Forgets an earlier failure, so that error tells of this request.
    error = false;
    // The one shown last was destroyed when it closed: a new load needs a new interstitial.
    if (!interstitial || interstitial->destroyed()) RESTART();
    interstitial->load(AdRequest{});
}

bool AdsInterstitial::ShowIntertitial() {
    // Without an ad, or before it has loaded, nothing is shown and the caller gets false.
    if (!IsLoaded()) return false;
    interstitial->show();
    return true;
}

bool AdsInterstitial::IsLoaded() const {
    return interstitial && interstitial->isLoaded();
}

}  // namespace mw
