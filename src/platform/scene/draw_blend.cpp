/*
 * Draws objects between simulation steps, so motion looks smooth when drawing and stepping run at
 * different rates. Once registered with the runtime, a blend keeps the object's last two sampled
 * world poses with their clock times, and mixes them at the draw time. Optional easing and then an
 * offset are applied on top, and the object's own transform is left untouched. drawnPose falls
 * back to the real pose for objects without a blend, while DrawShift carries other world points
 * along from the real pose to the drawn one.
 */
#include "platform/scene/draw_blend.h"

#include <cmath>

#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

namespace mw {
namespace {

// The turn from a to b the short way round, in (-180, 180].
float shortTurn(float a, float b) {
    const float d = std::remainder(b - a, 360.0f);
    return std::isfinite(d) ? d : 0.0f;
}

// One axis of a critically damped follow of `target` over `seconds`, kept within `reach` of it.
void easeAxis(float& at, float& speed, float target, float seconds, float reach, float dt) {
    const float w = 2.0f / seconds;
    const float x = w * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = at - target;
    const float temp = (speed + w * change) * dt;
    speed = (speed - w * temp) * decay;
    at = target + (change + temp) * decay;
    // With reach 0.5, target 10 and at 8, the result is 9.5; a reach of zero or less means no
    // limit.
    if (reach > 0 && std::fabs(at - target) > reach) {
        at = target + std::copysign(reach, at - target);
        speed = 0;
    }
    if (!std::isfinite(at) || !std::isfinite(speed)) {
        at = target;
        speed = 0;
    }
}

}  // namespace

DrawBlend::~DrawBlend() {
    if (registered_ && Runtime::exists()) Runtime::current().removeDrawBlend(*this);
}

void DrawBlend::onCreate() {
    if (registered_) return;
    registered_ = true;
    Runtime::current().addDrawBlend(*this);
    // Gives drawn() a real pose before the first blend.
    drawn_ = sampled();
}

DrawnPose DrawBlend::sampled() const {
    return {object().worldPosition(), object().transform().worldRotation()};
}

void DrawBlend::blend(bool stepped, double steppedClock, double drawTime) {
    if (!object().activeInHierarchy()) return;
    const bool wasFresh = fresh_;
    if (fresh_) {
        // Both samples get the same pose and time, so span is 0, t becomes 1 and nothing is swept
        // from an older place.
        previous_ = current_ = sampled();
        previousTime_ = currentTime_ = steppedClock;
        fresh_ = false;
    } else if (stepped) {
        previous_ = current_;
        previousTime_ = currentTime_;
        current_ = sampled();
        currentTime_ = steppedClock;
    }
    const double span = currentTime_ - previousTime_;
    // Samples at 1.00 and 1.02 drawn at 1.01 give t = 0.5.
    const float t = span > 0 ? static_cast<float>((drawTime - previousTime_) / span) : 1.0f;
    drawn_.position = lerp(previous_.position, current_.position, t);
    // From 10 to 350 degrees the turn is -20, so halfway is 0, not 180.
    drawn_.rotation = previous_.rotation + shortTurn(previous_.rotation, current_.rotation) * clamp01(t);
    if (easeSeconds > 0) {
        const float dt = static_cast<float>(drawTime - easedAt_);
        if (wasFresh || dt < 0 || dt > 0.5f) {
            eased_ = drawn_.position;  // a jump by the game, or a long stall, is not swept over
            easedSpeed_ = {};
        } else if (dt > 0) {
            easeAxis(eased_.x, easedSpeed_.x, drawn_.position.x, easeSeconds, easeReach, dt);
            easeAxis(eased_.y, easedSpeed_.y, drawn_.position.y, easeSeconds, easeReach, dt);
        }
        easedAt_ = drawTime;
        drawn_.position = {eased_.x, eased_.y, drawn_.position.z};
    }
    // Added after easing, so the offset shows at once and never feeds back into eased_.
    drawn_.position = drawn_.position + offset;
}

DrawnPose drawnPose(const SceneObject& object) {
    if (const DrawBlend* b = object.getComponent<DrawBlend>()) return b->drawn();
    return {object.worldPosition(), object.transform().worldRotation()};
}

void snapDrawnPose(SceneObject& object) {
    if (DrawBlend* b = object.getComponent<DrawBlend>()) b->snap();
}

DrawShift DrawShift::of(const SceneObject& object, const DrawBlend& blend) {
    DrawShift s;
    s.from = object.worldPosition();
    s.to = blend.drawn().position;
    s.turn = shortTurn(object.transform().worldRotation(), blend.drawn().rotation);
    s.active = true;
    return s;
}

Vec3 DrawShift::place(Vec3 world) const {
    if (!active) return world;
    const Vec3 d = world - from;
    const float a = turn * kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    // Turns the point about from in the plane, then moves it to to; z only shifts. With from
    // (0,0), to (1,0) and a turn of 90, (2,0) lands on (1,2).
    return {to.x + d.x * c - d.y * s, to.y + d.x * s + d.y * c, world.z + to.z - from.z};
}

}  // namespace mw
