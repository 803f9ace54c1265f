#pragma once
#include <vector>

#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace mw {

class SceneObject;
class Transform;

// One cloud: its object, the progress of its crossing, its depth and its direction.
struct Cloud {
    SceneObject* cloud = nullptr;
    float time = 0;
    float vel = 100;
    float horizontal = 0;
    float depth = 0;
    bool leftToRight = false;
};

// The cloud controller: ten clouds drift across the sky in alternating directions and rise with
// the camera by their depth; two tall backdrop tiles leapfrog upward as the character climbs.
class CloudsController : public Component {
public:
    std::vector<Cloud> clouds;
    SceneObject* cloud1 = nullptr;
    SceneObject* cloud2 = nullptr;
    std::vector<const SceneObject*> clouds_prefab_right;
    std::vector<const SceneObject*> clouds_prefab_left;
    Transform* parent = nullptr;
    Transform* camera = nullptr;
    SceneObject* mainCharacter = nullptr;
    float distanceCloud1 = 0;
    float distanceCloud2 = 0;
    RoutineHandle movementClouds;
    float diferenceCamera = 0;
    float LastPosCamera = 0;

    void onCreate() override;
    void onPhysicsStep() override;
    Routine MoveClouds();

    // The x of a cloud at a point of its crossing.
    static float crossingX(bool leftToRight, float time);
};

}  // namespace mw
