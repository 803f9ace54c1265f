#pragma once
#include "platform/scene/component.h"

namespace mw {

class SceneObject;

// The moving-jumper controller: makes one jumper at a time sweep sideways until it is placed
// again. The sweep itself arrives with the moving jumpers; until then a started movement is
// only remembered, so the world controller's rules run as they will.
class DifficultController : public Component {
public:
    void StopMovement(SceneObject& obj) {
        if (moving == &obj) moving = nullptr;
    }
    void StartMovement(SceneObject& obj) {
        if (moving != &obj) moving = &obj;
    }
    SceneObject* moving = nullptr;
};

}  // namespace mw
