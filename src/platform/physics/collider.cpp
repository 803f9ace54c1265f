/*
 * Enters colliders into the current runtime's physics world and takes them out on destruction.
 */
#include "platform/physics/collider.h"

#include "platform/scene/runtime.h"

namespace mw {

Collider::~Collider() {
    if (link_.tied()) link_.world->removeCollider(*this);
}

bool Collider::takingPart() const {
    // takesPart() indexes by the link's slot, so the tie is checked first.
    return link_.tied() && link_.world->takesPart(*this);
}

void Collider::onCreate() {
    if (!link_.tied() && Runtime::exists()) Runtime::current().physics().addCollider(*this);
}

}  // namespace mw
