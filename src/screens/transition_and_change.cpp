#include "screens/transition_and_change.h"

#include "platform/scene/runtime.h"

namespace mw {

// Both positions are ignored; the flag is raised before the load is requested.
void TransitionAndChange::PlaySlider(Vec2, Vec2, int scene) {
    isTransitioning = true;
    runtime().loadScene(scene);
}

}  // namespace mw
