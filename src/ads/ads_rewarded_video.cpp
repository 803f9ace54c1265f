/*
 * Turns the rewarded video's events into flags. Start attaches handlers that capture this, so they
 * are detached on destruction and before a restart. A request counts as loading until the loaded
 * or failed event answers it.
 */
#include "ads/ad_identifiers.h"
#include "ads/ads_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"

namespace mw {

AdsRewardedVideo::~AdsRewardedVideo() {
    detachAll(handlers_);
}

void AdsRewardedVideo::Start() {
    reward = &Runtime::current().ads().rewardedVideo();
    RewardedVideoAd& r = *reward;
    handlers_ = {
        r.onAdLoaded.attach([this] {
            Log::info("REWARD:Loaded");
            loading_ = false;
        }),
        r.onAdFailedToLoad.attach([this](const std::string& message) {
            Log::info("REWARD:FAILED::" + message + message);
            isFailed = true;
            loading_ = false;
        }),
        r.onAdOpening.attach([this] {
            Log::info("REWARD:OPENING");
            isClosed = false;
            open_ = true;
            // Cleared at each opening, so an earlier reward does not count for this video;
            // isRewardedWinned stays as it was.
            earned_ = false;
        }),
        r.onAdStarted.attach([] { Log::info("REWARD:START"); }),
        r.onAdClosed.attach([this] {
            Log::info("REWARD:Closed");
            isClosed = true;
            open_ = false;
        }),
        r.onAdLeavingApplication.attach([] { Log::info("REWARD:LEAVING"); }),
        r.onAdRewarded.attach([this] {
            Log::info("REWARD:REWARDING");
            isRewardedWinned = true;
            earned_ = true;
        }),
    };
}

void AdsRewardedVideo::RESTART() {
    detachAll(handlers_);
    reward = nullptr;
    Start();
}

void AdsRewardedVideo::RequestRewardVideo() {
    if (reward) {
        // Set before the call, so that an answer arriving during it still clears the flag.
        loading_ = true;
        reward->load(AdRequest{}, kAdRewardedId);
    }
    isFailed = false;
}

bool AdsRewardedVideo::ShowReward() {
    if (reward && reward->isLoaded()) reward->show();
    // True once the opening event has come, also for a video that was already up.
    return open_;
}

bool AdsRewardedVideo::wantsAnotherVideo() const {
    // Closed early, earned_ is false and another is wanted; closed after paying, only a failed
    // load asks for one.
    return !IsLoaded() && !loading_ && (isFailed || (isClosed && !earned_));
}

bool AdsRewardedVideo::IsLoaded() const {
    return reward && reward->isLoaded();
}

}  // namespace mw
