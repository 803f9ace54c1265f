/*
 * Turns local position, rotation and scale into world values and maps points both ways. World
 * values are worked out on demand from the parent's and kept; a setter calls moved(), which marks
 * them stale down the tree until world() is next asked.
 */
#include "platform/scene/transform.h"

#include <cmath>

#include "platform/scene/same_bits_math.h"
#include "platform/scene/scene_object.h"

namespace mw {
namespace {

// Local frame to parent frame: scale, then rotate, then translate.
Vec3 toParent(const Transform& t, Vec3 p) {
    const Vec2 s = t.localScale();
    const float a = t.localRotation() * kDegToRad;
    const float c = sameBitsCos(a), sn = sameBitsSin(a);
    const float x = p.x * s.x, y = p.y * s.y;
    const Vec3 o = t.localPosition();
    return {o.x + x * c - y * sn, o.y + x * sn + y * c, o.z + p.z};
}

// Undoes toParent in reverse order. With position (1, 0), rotation 90 and scale (2, 1), local (1,
// 0) maps to (1, 2); back here the offset (0, 2) turns to (2, 0) and divides to (1, 0).
Vec3 fromParent(const Transform& t, Vec3 p) {
    const Vec3 o = t.localPosition();
    const float dx = p.x - o.x, dy = p.y - o.y;
    const float a = -t.localRotation() * kDegToRad;
    const float c = sameBitsCos(a), sn = sameBitsSin(a);
    const float x = dx * c - dy * sn, y = dx * sn + dy * c;
    const Vec2 s = t.localScale();
    // A zero scale has flattened that axis, so its coordinate cannot be recovered and comes back
    // as 0.
    return {s.x != 0 ? x / s.x : 0, s.y != 0 ? y / s.y : 0, p.z - o.z};
}

}  // namespace

Vec3 Transform::toParentFrame(Vec3 p) const {
    return toParent(*this, p);
}

const Transform::World& Transform::world() const {
    if (!stale_) return world_;
    const float a = rotation_ * kDegToRad;
    const float c = sameBitsCos(a), sn = sameBitsSin(a);
    // The local frame: scale, then rotate.
    const float l00 = c * scale_.x, l01 = -sn * scale_.y, l10 = sn * scale_.x, l11 = c * scale_.y;
    const SceneObject* parent = object_->parent();
    if (!parent) {
        world_ = {l00, l01, l10, l11, position_, rotation_, scale_};
    } else {
        // Brings the parents up to date first, so an up-to-date object never has a stale parent;
        // moved() relies on this to stop early.
        const World& p = parent->transform().world();
        world_.m00 = p.m00 * l00 + p.m01 * l10;
        world_.m01 = p.m00 * l01 + p.m01 * l11;
        world_.m10 = p.m10 * l00 + p.m11 * l10;
        world_.m11 = p.m10 * l01 + p.m11 * l11;
        world_.position = {p.position.x + p.m00 * position_.x + p.m01 * position_.y,
                           p.position.y + p.m10 * position_.x + p.m11 * position_.y,
                           p.position.z + position_.z};
        // Kept apart from the matrix: under a turned child of an unevenly scaled parent the matrix
        // also holds a skew that these two values do not show.
        world_.rotation = p.rotation + rotation_;
        world_.scale = {p.scale.x * scale_.x, p.scale.y * scale_.y};
    }
    stale_ = false;
    return world_;
}

void Transform::moved() {
    if (stale_) return;
    stale_ = true;
    ++changes_;
    for (const auto& child : object_->children()) child->transform().moved();
}

Vec3 Transform::localToWorld(Vec3 p) const {
    const World& w = world();
    return {w.position.x + w.m00 * p.x + w.m01 * p.y, w.position.y + w.m10 * p.x + w.m11 * p.y,
            w.position.z + p.z};
}

Vec3 Transform::worldToLocal(Vec3 p) const {
    const SceneObject* parent = object_->parent();
    // The outermost parent is undone first, each level handing its result down to the next.
    if (parent) p = parent->transform().worldToLocal(p);
    return fromParent(*this, p);
}

void Transform::setWorldPosition(Vec3 p) {
    const SceneObject* parent = object_->parent();
    setLocalPosition(parent ? parent->transform().worldToLocal(p) : p);
}

void Transform::setWorldRotation(float degrees) {
    // Rotations add up through the parents, so a world difference is also the local one: parent
    // 30, local 20, asked for 90 gives 20 + (90 - 50) = 60.
    setLocalRotation(rotation_ + (degrees - worldRotation()));
}

}  // namespace mw
