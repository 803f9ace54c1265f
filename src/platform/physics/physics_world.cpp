#include "platform/physics/physics_world.h"

namespace mw {

struct PhysicsWorld::Impl {
    Vec2 gravity{0, -9.81f};
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
Vec2 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::setGravity(Vec2 g) { impl_->gravity = g; }
void PhysicsWorld::step(float) {}
void PhysicsWorld::dispatchContacts() {}

}  // namespace mw
