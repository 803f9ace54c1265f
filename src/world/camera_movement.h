#pragma once
#include "platform/scene/component.h"

namespace mw {

class SceneObject;

// The camera follow: raises the camera with the character, never lowers it, and keeps the
// highest height reached in maxY.
class CameraMovement : public Component {
public:
    SceneObject* MainCharacter = nullptr;
    float maxY = 0;

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace mw
