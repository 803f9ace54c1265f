#pragma once
#include <deque>
#include <vector>

#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace mw {

class SceneObject;
class ParticleEmitter;

enum class TypeOfObject : int { PARTICLES_LOW = 0, PARTICLES_BIG = 1 };

// Recycles the explosion objects: a bounce reuses an explosion that has finished playing
// instead of making a new one.
class ObjectsPool : public Component {
public:
    std::deque<SceneObject*> particlesLow;
    std::deque<SceneObject*> particlesBig;
    std::vector<SceneObject*> selectedParticlesLow;
    std::vector<SceneObject*> selectedParticlesBig;

    void onFirstFrame() override;

    bool TryDequeue(TypeOfObject type, SceneObject*& temp);
    void Enqueue(TypeOfObject type, SceneObject& obj);
    void ListSelected(TypeOfObject type, SceneObject& obj);
    Routine CheckParticles();

    // Shows an explosion of that kind at `where`: an idle one, or a new copy of the template.
    void ShowExplosion(TypeOfObject type, const ParticleEmitter& templateEmitter, Vec3 where);

private:
    static void returnStopped(std::vector<SceneObject*>& selected, std::deque<SceneObject*>& idle);
};

}  // namespace mw
