#pragma once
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
    // First in, first out: taken from the front. A handful of explosions at most, kept in vectors so
    // that recycling them never allocates once the pool has grown.
    std::vector<SceneObject*> particlesLow;
    std::vector<SceneObject*> particlesBig;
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
    static void returnStopped(std::vector<SceneObject*>& selected, std::vector<SceneObject*>& idle);
};

}  // namespace mw
