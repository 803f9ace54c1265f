#pragma once
#include <cstdint>
#include <memory>

#include "platform/scene/math.h"

namespace mw {

class Body;
class Collider;
class PhysicsWorld;

// The tie of a Body or Collider to the world: which world, and which slot there. A copy of a
// component (a template copy) starts untied, so copying never shares a slot.
struct PhysicsLink {
    PhysicsWorld* world = nullptr;
    int slot = -1;

    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }
    bool tied() const { return world != nullptr; }
    void tie(PhysicsWorld& to, int at) {
        world = &to;
        slot = at;
    }
    // Assigning an untied link leaves this one as it is (see above): untying says so.
    void untie() {
        world = nullptr;
        slot = -1;
    }
};

// The 2D physics of a runtime: bodies and colliders register themselves here when they are
// created. Each step first brings the simulation up to date with the scene (objects switched on
// or off, bodies and colliders moved by the game through their transforms, changed sizes), then
// simulates, writes the bodies back to their objects and collects the contacts that began;
// dispatchContacts then calls the components of both objects, outside the simulation.
//
// Motion is capped at 2 units per step (the engine's maximum translation): at the 0.02 s step a
// body cannot go faster than 100 units a second, so the scene picks mass and launch forces that
// stay under it. Triggers have no continuous collision: a fast body can pass a thin trigger.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // `treeVersion` changes whenever an object is switched on or off, moved to another parent or
    // destroyed (the runtime's hierarchy version); 0 when that is not known. Between changes a
    // step looks only at the colliders that can take part, and keeps the body each belongs to.
    void step(float dt, std::uint64_t treeVersion = 0);
    void dispatchContacts();

    // What the simulation holds right now, for tests and benchmarks.
    int bodyCount() const;     // engine bodies: dynamic ones and those of free-standing colliders
    int fixtureCount() const;  // colliders taking part
    int pendingContacts() const;

    struct Impl;

private:
    friend class Body;
    friend class Collider;

    // For Body: its engine body, created at once where its object stands.
    void addBody(Body& body);
    void removeBody(Body& body);
    Vec2 velocity(const Body& body) const;
    void setVelocity(Body& body, Vec2 v);
    void addForce(Body& body, Vec2 f);

    // For Collider: its fixture is made (or remade) before the next step.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    bool takesPart(const Collider& collider) const;

    std::unique_ptr<Impl> impl_;
};

}  // namespace mw
