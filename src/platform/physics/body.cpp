#include "platform/physics/body.h"

#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

namespace mw {

Body::~Body() {
    if (link_.tied()) link_.world->removeBody(*this);
}

void Body::onCreate() {
    if (!link_.tied() && Runtime::exists()) Runtime::current().physics().addBody(*this);
}

Vec2 Body::velocity() const {
    return link_.tied() ? link_.world->velocity(*this) : velocity_;
}

void Body::setVelocity(Vec2 v) {
    if (link_.tied()) {
        link_.world->setVelocity(*this, v);
    } else {
        velocity_ = v;
    }
}

float Body::rotation() const {
    return object().transform().worldRotation();
}

// The new rotation reaches the simulation before the next step, like any move of the object.
void Body::setRotation(float degrees) {
    object().transform().setWorldRotation(degrees);
}

void Body::addForce(Vec2 force) {
    if (link_.tied()) {
        link_.world->addForce(*this, force);
    } else {
        force_ = force_ + force;
    }
}

}  // namespace mw
