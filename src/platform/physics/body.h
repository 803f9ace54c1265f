#pragma once
#include "platform/physics/physics_world.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace mw {

// A dynamic body on its object: the physics moves the object, and the colliders on it and on
// its children (down to the next body) are its shape. Rotation is never changed by the physics:
// the game turns the body itself. The body never sleeps, so a trigger moved onto a body at rest
// is still seen. While its object is inactive in the hierarchy the body takes no part.
class Body : public CopyableComponent<Body> {
public:
    // Scene data, read before every step.
    float mass = 1;          // not above 0 counts as 1
    float gravityScale = 1;  // times the world's gravity
    float linearDrag = 0;    // slows the velocity by 1 / (1 + drag · step) each step
    bool bullet = false;     // continuous collision against other moving bodies too

    Body() = default;
    Body(const Body& other)
        : CopyableComponent<Body>(other),
          mass(other.mass),
          gravityScale(other.gravityScale),
          linearDrag(other.linearDrag),
          bullet(other.bullet),
          velocity_(other.velocity_),
          simulated_(other.simulated_) {}
    ~Body() override;

    Vec2 velocity() const;
    void setVelocity(Vec2 v);

    // The object's world rotation in degrees.
    float rotation() const;
    void setRotation(float degrees);

    // Ordinary force mode: the force acts over the next step, so one step gives dv = F / m · dt.
    void addForce(Vec2 force);

    // A body that is not simulated hangs still where it is and touches nothing; it keeps the
    // velocity it was given and moves with it once simulation resumes.
    bool simulated() const { return simulated_; }
    void setSimulated(bool on) { simulated_ = on; }

    void onCreate() override;

private:
    friend class PhysicsWorld;
    PhysicsLink link_;
    Vec2 velocity_{};  // held until the body is in the world
    Vec2 force_{};
    bool simulated_ = true;
};

}  // namespace mw
