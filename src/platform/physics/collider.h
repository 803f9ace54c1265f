#pragma once
#include "platform/physics/physics_world.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace mw {

// A box or a circle on its object, solid or a trigger. Sizes and the offset are in the object's
// local units, so they scale with the object's world scale (a collider under the world canvas,
// scaled 1/192, is given in canvas units). On an object with a Body, or under one, the collider
// is part of the nearest such body; otherwise it stands on its own and follows its object's
// transform before every step. Colliders of objects inactive in the hierarchy take no part.
class Collider : public CopyableComponent<Collider> {
public:
    enum class Shape { Box, Circle };

    // Scene data, read before every step: a change takes effect at the next one.
    Shape shape = Shape::Box;
    Vec2 size{1, 1};      // box: full width and height
    float radius = 0.5f;  // circle
    Vec2 offset{};        // centre, from the object's origin
    bool isTrigger = false;
    // How much a solid contact holds against sliding along it (the engine mixes the two sides:
    // 0 on either makes the pair slide freely).
    float friction = 0.2f;

    Collider() = default;
    explicit Collider(Vec2 boxSize, bool trigger = false) : size(boxSize), isTrigger(trigger) {}
    explicit Collider(float circleRadius, bool trigger = false)
        : shape(Shape::Circle), radius(circleRadius), isTrigger(trigger) {}
    Collider(const Collider& other)
        : CopyableComponent<Collider>(other),
          shape(other.shape),
          size(other.size),
          radius(other.radius),
          offset(other.offset),
          isTrigger(other.isTrigger),
          friction(other.friction) {}
    ~Collider() override;

    // Whether the collider is in the simulation right now (active, with a usable size).
    bool takingPart() const;

    void onCreate() override;

private:
    friend class PhysicsWorld;
    PhysicsLink link_;
};

}  // namespace mw
