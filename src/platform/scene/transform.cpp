#include "platform/scene/transform.h"

#include <cmath>

#include "platform/scene/scene_object.h"

namespace mw {
namespace {

// Local frame to parent frame: scale, then rotate, then translate.
Vec3 toParent(const Transform& t, Vec3 p) {
    const Vec2 s = t.localScale();
    const float a = t.localRotation() * kDegToRad;
    const float c = std::cos(a), sn = std::sin(a);
    const float x = p.x * s.x, y = p.y * s.y;
    const Vec3 o = t.localPosition();
    return {o.x + x * c - y * sn, o.y + x * sn + y * c, o.z + p.z};
}

Vec3 fromParent(const Transform& t, Vec3 p) {
    const Vec3 o = t.localPosition();
    const float dx = p.x - o.x, dy = p.y - o.y;
    const float a = -t.localRotation() * kDegToRad;
    const float c = std::cos(a), sn = std::sin(a);
    const float x = dx * c - dy * sn, y = dx * sn + dy * c;
    const Vec2 s = t.localScale();
    return {s.x != 0 ? x / s.x : 0, s.y != 0 ? y / s.y : 0, p.z - o.z};
}

}  // namespace

Vec3 Transform::toParentFrame(Vec3 p) const {
    return toParent(*this, p);
}

Vec3 Transform::localToWorld(Vec3 p) const {
    for (const Transform* t = this; t;
         t = t->object_->parent() ? &t->object_->parent()->transform() : nullptr)
        p = toParent(*t, p);
    return p;
}

Vec3 Transform::worldToLocal(Vec3 p) const {
    const SceneObject* parent = object_->parent();
    if (parent) p = parent->transform().worldToLocal(p);
    return fromParent(*this, p);
}

Vec3 Transform::worldPosition() const {
    const SceneObject* parent = object_->parent();
    return parent ? parent->transform().localToWorld(position_) : position_;
}

void Transform::setWorldPosition(Vec3 p) {
    const SceneObject* parent = object_->parent();
    position_ = parent ? parent->transform().worldToLocal(p) : p;
}

float Transform::worldRotation() const {
    float r = rotation_;
    for (const SceneObject* o = object_->parent(); o; o = o->parent()) r += o->transform().rotation_;
    return r;
}

void Transform::setWorldRotation(float degrees) {
    rotation_ += degrees - worldRotation();
}

Vec2 Transform::worldScale() const {
    Vec2 s = scale_;
    for (const SceneObject* o = object_->parent(); o; o = o->parent()) {
        s.x *= o->transform().scale_.x;
        s.y *= o->transform().scale_.y;
    }
    return s;
}

}  // namespace mw
