#pragma once
#include <cstdint>

#include "platform/scene/math.h"

namespace mw {

class SceneObject;

// Where an object sits relative to its parent: position (x, y, z), rotation in degrees about
// the depth axis, and scale. World values compose through the parents; they are kept once worked
// out and worked out again only after a change to the object or to one of its parents, since
// the frame asks for them far more often than anything moves.
class Transform {
public:
    explicit Transform(SceneObject& owner) : object_(&owner) {}

    SceneObject& object() const { return *object_; }

    Vec3 localPosition() const { return position_; }
    void setLocalPosition(Vec3 p) {
        position_ = p;
        moved();
    }
    float localRotation() const { return rotation_; }
    void setLocalRotation(float degrees) {
        rotation_ = degrees;
        moved();
    }
    Vec2 localScale() const { return scale_; }
    void setLocalScale(Vec2 s) {
        scale_ = s;
        moved();
    }

    Vec3 worldPosition() const { return world().position; }
    void setWorldPosition(Vec3 p);
    float worldRotation() const { return world().rotation; }
    void setWorldRotation(float degrees);
    Vec2 worldScale() const { return world().scale; }

    // Maps a point given in this object's local frame to its parent's frame: scale, then rotate,
    // then translate.
    // Counts the times the world transform went out of date: the same count as at a look at the
    // world transform (which brings it up to date) means it has not moved since.
    std::uint32_t changes() const { return changes_; }

    Vec3 toParentFrame(Vec3 p) const;
    // Maps a point given in this object's local frame to the world, and back.
    Vec3 localToWorld(Vec3 p) const;
    Vec3 worldToLocal(Vec3 p) const;

private:
    friend class SceneObject;
    // The local frame mapped to the world: x' = m00 x + m01 y + position.x, and so on.
    struct World {
        float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
        Vec3 position{};
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    const World& world() const;
    // The kept world values of this object and everything under it are out of date. An object
    // out of date has all its descendants out of date too, so the walk stops at the first one.
    void moved();

    SceneObject* object_;
    Vec3 position_{};
    float rotation_ = 0;
    Vec2 scale_{1, 1};
    mutable World world_;
    mutable bool stale_ = true;
    std::uint32_t changes_ = 0;
};

}  // namespace mw
