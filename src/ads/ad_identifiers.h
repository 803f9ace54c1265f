#pragma once

// The four identifiers of the ad network, set per build (CMake cache entries MOONWARD_AD_*); the
// defaults are those of the simulated network.
#ifndef MOONWARD_AD_APP_ID
#define MOONWARD_AD_APP_ID "moonward-simulated-app"
#endif
#ifndef MOONWARD_AD_BANNER_ID
#define MOONWARD_AD_BANNER_ID "moonward-simulated-banner"
#endif
#ifndef MOONWARD_AD_INTERSTITIAL_ID
#define MOONWARD_AD_INTERSTITIAL_ID "moonward-simulated-interstitial"
#endif
#ifndef MOONWARD_AD_REWARDED_ID
#define MOONWARD_AD_REWARDED_ID "moonward-simulated-rewarded"
#endif

namespace mw {
inline constexpr const char* kAdAppId = MOONWARD_AD_APP_ID;
inline constexpr const char* kAdBannerId = MOONWARD_AD_BANNER_ID;
inline constexpr const char* kAdInterstitialId = MOONWARD_AD_INTERSTITIAL_ID;
inline constexpr const char* kAdRewardedId = MOONWARD_AD_REWARDED_ID;
}  // namespace mw
