#include "ads/ads_manager.h"

#include "platform/scene/scene_object.h"

namespace mw {

void AdsManager::onCreate() {
    if (instance) {
        object().destroy();
        return;
    }
    instance = this;
    object().keepAlive();
    timeInterstital = clock().now();
}

}  // namespace mw
