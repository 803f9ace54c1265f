/*
 * Keeps two lists for each kind of explosion, idle and handed out, and moves objects between them.
 * ShowExplosion takes an idle object or copies the template, and either way the object is listed
 * as handed out. A routine started on the first frame returns those whose emitter has stopped. The
 * pool therefore grows only when no object of that kind is idle.
 */
#include "character/objects_pool.h"

#include "platform/device/log.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scene/scene_object.h"

namespace mw {

void ObjectsPool::onFirstFrame() {
    startRoutine(CheckParticles());
}

// On false, temp is null and the caller must supply an object; on true it is already listed as
// handed out.
bool ObjectsPool::TryDequeue(TypeOfObject type, SceneObject*& temp) {
    temp = nullptr;
    std::vector<SceneObject*>* idle = nullptr;
    std::vector<SceneObject*>* selected = nullptr;
    switch (type) {
        case TypeOfObject::PARTICLES_LOW:
            idle = &particlesLow, selected = &selectedParticlesLow;
            break;
        case TypeOfObject::PARTICLES_BIG:
            idle = &particlesBig, selected = &selectedParticlesBig;
            break;
        default:
            return false;
    }
    if (idle->empty()) return false;
    temp = idle->front();
    idle->erase(idle->begin());
    selected->push_back(temp);
    return true;
}

void ObjectsPool::Enqueue(TypeOfObject type, SceneObject& obj) {
    if (type == TypeOfObject::PARTICLES_LOW) particlesLow.push_back(&obj);
    if (type == TypeOfObject::PARTICLES_BIG) particlesBig.push_back(&obj);
}

void ObjectsPool::ListSelected(TypeOfObject type, SceneObject& obj) {
    if (type == TypeOfObject::PARTICLES_LOW) selectedParticlesLow.push_back(&obj);
    if (type == TypeOfObject::PARTICLES_BIG) selectedParticlesBig.push_back(&obj);
}

// Walks the handed-out list from the end, so removals skip nothing.
void ObjectsPool::returnStopped(std::vector<SceneObject*>& selected, std::vector<SceneObject*>& idle) {
    // An empty list ends at once: the test sees 0 before the unsigned index is lowered. An object
    // without an emitter stays handed out.
    for (std::size_t i = selected.size(); i-- > 0;) {
        auto* emitter = selected[i]->getComponent<ParticleEmitter>();
        if (emitter && emitter->isStopped()) {
            idle.push_back(selected[i]);
            selected.erase(selected.begin() + static_cast<long>(i));
        }
    }
}

Routine ObjectsPool::CheckParticles() {
    Log::info("BEGIN CHECK PARTICLES");
    for (;;) {
        returnStopped(selectedParticlesLow, particlesLow);
        returnStopped(selectedParticlesBig, particlesBig);
        co_await waitSeconds(0.1f);
    }
}

void ObjectsPool::ShowExplosion(TypeOfObject type, const ParticleEmitter& templateEmitter, Vec3 where) {
    SceneObject* explosion = nullptr;
    if (!TryDequeue(type, explosion)) {
        explosion = &instantiate(templateEmitter.object(), nullptr);
        // Listing the copy is what lets CheckParticles find it later and make it reusable.
        ListSelected(type, *explosion);
    }
    explosion->setWorldPosition(where);
    // No wait lies between the listing and play(), so CheckParticles cannot run in between and
    // take the explosion back unplayed.
    if (auto* emitter = explosion->getComponent<ParticleEmitter>()) emitter->play();
}

}  // namespace mw
