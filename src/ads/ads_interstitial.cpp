/*
 * Wraps one interstitial at a time through request, show and close. Start() makes it and attaches
 * the handlers, a request replaces it once it has been destroyed, and showing works only after its
 * load is done. The ids kept in handlers_ let the wrapper take its handlers off again.
 */
#include "ads/ad_identifiers.h"
#include "ads/ads_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"

namespace mw {

AdsInterstitial::~AdsInterstitial() {
    // The closed and failed handlers capture this, and the shared interstitial may outlive the
    // wrapper.
    detach();
}

void AdsInterstitial::Start() {
    interstitial = Runtime::current().ads().makeInterstitial(kAdInterstitialId);
    InterstitialAd& ad = *interstitial;
    // Braced initialisers run left to right, so slot 0 is loaded and slot 4 is leaving; detach()
    // relies on this order.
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

void AdsInterstitial::detach() {
    if (!interstitial) return;
    InterstitialAd& ad = *interstitial;
    ad.onAdLoaded.detach(handlers_[0]);
    ad.onAdClosed.detach(handlers_[1]);
    ad.onAdOpening.detach(handlers_[2]);
    ad.onAdFailedToLoad.detach(handlers_[3]);
    ad.onAdLeavingApplication.detach(handlers_[4]);
}

void AdsInterstitial::RESTART() {
    // Detaching comes first because it reaches the old ad through the pointer that reset() clears.
    detach();
    interstitial.reset();
    Start();
}

void AdsInterstitial::RequestInterstitial() {
    error = false;
    // The one shown last was destroyed when it closed: a new load needs a new interstitial.
    if (!interstitial || interstitial->destroyed()) RESTART();
    interstitial->load(AdRequest{});
}

bool AdsInterstitial::ShowIntertitial() {
    if (!IsLoaded()) return false;
    interstitial->show();
    return true;
}

bool AdsInterstitial::IsLoaded() const {
    return interstitial && interstitial->isLoaded();
}

}  // namespace mw
