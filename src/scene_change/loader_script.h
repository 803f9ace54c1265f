#pragma once
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

namespace mw {

// Keeps the loading spinner turning: clockwise at 100 degrees a second by default.
class LoaderScript : public Component {
public:
    SceneObject* spinner = nullptr;
    float vel = -100;

    void onFrame() override {
        if (!spinner) return;
        Transform& t = spinner->transform();
        t.setLocalRotation(t.localRotation() + vel * time().deltaTime());
    }
};

}  // namespace mw
