#include "ads/ad_identifiers.h"
#include "ads/ads_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"

namespace mw {

AdsRewardedVideo::~AdsRewardedVideo() {
    detach();
}

void AdsRewardedVideo::Start() {
    reward = &Runtime::current().ads().rewardedVideo();
    RewardedVideoAd& r = *reward;
    handlers_ = {
        r.onAdLoaded.attach([] { Log::info("REWARD:Loaded"); }),
        r.onAdFailedToLoad.attach([this](const std::string& message) {
            Log::info("REWARD:FAILED::" + message + message);
            isFailed = true;
        }),
        r.onAdOpening.attach([this] {
            Log::info("REWARD:OPENING");
            isClosed = false;
        }),
        r.onAdStarted.attach([] { Log::info("REWARD:START"); }),
        r.onAdClosed.attach([this] {
            Log::info("REWARD:Closed");
            isClosed = true;
        }),
        r.onAdLeavingApplication.attach([] { Log::info("REWARD:LEAVING"); }),
        r.onAdRewarded.attach([this] {
            Log::info("REWARD:REWARDING");
            isRewardedWinned = true;
        }),
    };
}

void AdsRewardedVideo::detach() {
    if (!reward) return;
    RewardedVideoAd& r = *reward;
    r.onAdLoaded.detach(handlers_[0]);
    r.onAdFailedToLoad.detach(handlers_[1]);
    r.onAdOpening.detach(handlers_[2]);
    r.onAdStarted.detach(handlers_[3]);
    r.onAdClosed.detach(handlers_[4]);
    r.onAdLeavingApplication.detach(handlers_[5]);
    r.onAdRewarded.detach(handlers_[6]);
}

void AdsRewardedVideo::RESTART() {
    detach();
    reward = nullptr;
    Start();
}

void AdsRewardedVideo::RequestRewardVideo() {
    if (reward) reward->load(AdRequest{}, kAdRewardedId);
    isFailed = false;
}

void AdsRewardedVideo::ShowReward() {
    if (reward && reward->isLoaded()) reward->show();
}

bool AdsRewardedVideo::IsLoaded() const {
    return reward && reward->isLoaded();
}

}  // namespace mw
