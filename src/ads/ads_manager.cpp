#include "ads/ads_manager.h"

#include "platform/scene/scene_object.h"

namespace mw {

void AdsManager::onCreate() {
    if (!claimSingleton(instance, *this)) return;
    timeInterstital = clock().now();
}

}  // namespace mw
