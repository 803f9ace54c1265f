#pragma once
#include <unordered_map>

#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/ui/curve.h"

namespace mw {

class SceneObject;
class SceneController;
class MainCharacterController;
class Camera;

// The moving-jumper controller: makes jumpers sweep sideways between the field's side markers
// until they are placed again, and runs the colour inversion of the jumpers and the sky.
class DifficultController : public Component {
public:
    SceneController* sceneController = nullptr;
    Camera* mainCamera = nullptr;
    MainCharacterController* mainCharacter = nullptr;
    Curve curveMovementJumper = Curve::easeInOut(0, 0, 1, 1);
    std::unordered_map<const SceneObject*, RoutineHandle> jumperMovements;

    void StartMovement(SceneObject& game);
    void StopMovement(SceneObject& temp);
    Routine MovementJumper(SceneObject* jumper);
    Routine changeAllColors();

    bool moves(const SceneObject& obj) const { return jumperMovements.count(&obj) != 0; }

private:
    Color lastBackgroundColor{1, 1, 1, 1};
    Color lastBoysColor{0, 0, 0, 1};
};

}  // namespace mw
