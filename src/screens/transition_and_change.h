#pragma once
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace mw {

// The slide between scenes: covers the scene and then loads the next one. Until the sliding
// panel arrives, the next scene is loaded at once.
class TransitionAndChange : public Component {
public:
    bool isTransitioning = false;
    Vec2 posRight{1080, 0};

    void PlaySlider(Vec2 ini, Vec2 end, int scene);
};

}  // namespace mw
