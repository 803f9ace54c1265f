/*
 * Makes a new banner for each request, hooks up its logging and starts its load; hiding acts on
 * whichever banner was requested last.
 */
#include "ads/ad_identifiers.h"
#include "ads/ads_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"

namespace mw {

void AdBannerView::RequestBanner() {
    // A banner held before is left to the network, unreferenced.
    bannerView = runtime().ads().makeBanner(kAdBannerId);
    BannerAd& b = *bannerView;
    // The handlers go on before load(), so an event raised inside that call is logged too. They
    // capture nothing, so they may outlive this component.
    b.onAdLoaded.attach([] { Log::info("BANNER:BANNER LOADED"); });
    b.onAdFailedToLoad.attach([] { Log::info("BANNER:FAILED"); });
    b.onAdOpening.attach([] { Log::info("BANNER:OPENING"); });
    b.onAdClosed.attach([] { Log::info("BANNER:AdCLOSED"); });
    b.onAdLeavingApplication.attach([] { Log::info("BANNER:LeavingApplication"); });
    b.load(AdRequest{});
}

void AdBannerView::HideBanner() {
    if (!bannerView) return;
    bannerView->hide();
    bannerView->destroy();
}

}  // namespace mw
