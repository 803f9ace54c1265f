#pragma once
#include "platform/scene/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"

namespace mw {

// Deepens the camera's sky colour toward the top of the screen: the veil above the horizon is
// the same colour, darker, whatever colour the sky has turned to.
class SkyShade : public Component {
public:
    const Camera* camera = nullptr;
    float depth = 0.55f;  // the top's share of the horizon colour

    void onFrame() override {
        if (!camera) return;
        if (auto* image = object().getComponent<Image>()) {
            const Color c = camera->background;
            image->color = {c.r * depth, c.g * depth * 1.05f, c.b * (0.35f + 0.65f * depth) + 0.2f, 1};
        }
    }
};

}  // namespace mw
