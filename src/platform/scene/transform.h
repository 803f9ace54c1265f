#pragma once
#include "platform/scene/math.h"

namespace mw {

class SceneObject;

// Where an object sits relative to its parent: position (x, y, z), rotation in degrees about
// the depth axis, and scale. World values compose through the parents.
class Transform {
public:
    explicit Transform(SceneObject& owner) : object_(&owner) {}

    SceneObject& object() const { return *object_; }

    Vec3 localPosition() const { return position_; }
    void setLocalPosition(Vec3 p) { position_ = p; }
    float localRotation() const { return rotation_; }
    void setLocalRotation(float degrees) { rotation_ = degrees; }
    Vec2 localScale() const { return scale_; }
    void setLocalScale(Vec2 s) { scale_ = s; }

    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    float worldRotation() const;
    void setWorldRotation(float degrees);
    Vec2 worldScale() const;

    // Maps a point given in this object's local frame to its parent's frame: scale, then rotate,
    // then translate.
    Vec3 toParentFrame(Vec3 p) const;
    // Maps a point given in this object's local frame to the world, and back.
    Vec3 localToWorld(Vec3 p) const;
    Vec3 worldToLocal(Vec3 p) const;

private:
    friend class SceneObject;
    SceneObject* object_;
    Vec3 position_{};
    float rotation_ = 0;
    Vec2 scale_{1, 1};
};

}  // namespace mw
