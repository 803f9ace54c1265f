#pragma once
#include <memory>

#include "platform/scene/math.h"

namespace mw {

// The 2D physics of a runtime: bodies and colliders register themselves here. Each step moves
// colliders of moved objects to their transforms, simulates, writes the bodies back to their
// objects and collects the contacts that began; dispatchContacts then calls the components.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    void step(float dt);
    void dispatchContacts();

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace mw
