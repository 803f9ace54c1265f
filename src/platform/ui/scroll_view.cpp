/*
 * Slides a content object sideways within its view, with every move going through placeContent,
 * which holds it in range. A press calls beginDrag, then onFrame follows the pointer until release
 * and turns the leftover speed into a glide or a settle onto an item. Setting the position
 * directly cancels glide and settle but not a drag, whose next frame puts the content back under
 * the pointer.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/ui_rect.h"

namespace mw {

SceneObject* ScrollView::contentObject() const {
    if (content) return content;
    return object().child(0);
}

float ScrollView::scrollRange() const {
    const SceneObject* c = contentObject();
    const auto* viewRect = object().getComponent<UiRect>();
    const auto* contentRect = c ? c->getComponent<UiRect>() : nullptr;
    if (!viewRect || !contentRect) return 0;
    const float contentWidth = contentRect->size.x * std::fabs(c->transform().localScale().x);
    // Never negative, so the clamps to -half..half stay valid. A view of 1000 and content of 1600
    // give 600, letting the content's x run from -300 to 300.
    return std::max(0.0f, contentWidth - viewRect->size.x);
}

float ScrollView::horizontalNormalizedPosition() const {
    const SceneObject* c = contentObject();
    const float range = scrollRange();
    if (!c || range <= 0) return 0;
    // The position grows as the content moves left: with a range of 600, x = 300 gives 0, x = 150
    // gives 0.25 and x = -300 gives 1.
    return clamp01((range * 0.5f - c->localPosition().x) / range);
}

void ScrollView::placeContent(float x) {
    SceneObject* c = contentObject();
    if (!c) return;
    const float half = scrollRange() * 0.5f;
    Vec3 p = c->localPosition();
    p.x = std::clamp(x, -half, half);
    c->setLocalPosition(p);
}

float ScrollView::nearestItemAt(float x) const {
    const SceneObject* c = contentObject();
    if (!c || c->childCount() == 0) return x;
    // An item at content x `ix` sits at view x `x + ix * scale`: centred when that is 0.
    const float scale = c->transform().localScale().x;
    float best = x, bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < c->childCount(); ++i) {
        const float centred = -c->child(i)->localPosition().x * scale;
        // Strictly less, so the earlier child wins a tie.
        if (std::fabs(centred - x) < bestDistance) {
            bestDistance = std::fabs(centred - x);
            best = centred;
        }
    }
    const float half = scrollRange() * 0.5f;
    // An item near an end may be unable to reach the middle. Without this clamp, settling would
    // chase a place that placeContent refuses and might not finish.
    return std::clamp(best, -half, half);
}

void ScrollView::setHorizontalNormalizedPosition(float position) {
    if (std::isnan(position)) position = 0;
    velocity_ = 0;
    settling_ = false;
    const float range = scrollRange();
    placeContent(range * 0.5f - clamp01(position) * range);
}

bool ScrollView::bringToMiddle(const SceneObject& inner) {
    const SceneObject* c = contentObject();
    // Where `inner` sits in the content's own units.
    float x = 0;
    const SceneObject* o = &inner;
    // Each step applies one object's scale and offset: x = 10 inside a parent at 100 with scale 2
    // becomes 100 + 2 * 10 = 120. Rotation is not counted.
    for (; o && o != c; o = o->parent()) x = o->localPosition().x + o->transform().localScale().x * x;
    if (!c || o != c) return false;
    velocity_ = 0;
    settling_ = false;
    placeContent(-x * c->transform().localScale().x);
    return true;
}

float ScrollView::pointerX(Vec2 canvasPoint) const {
    const SceneObject* c = contentObject();
    const SceneObject* canvasObject = nullptr;
    if (auto* canvas = object().getComponentInParent<OverlayCanvas>()) canvasObject = &canvas->object();
    const Vec3 world = canvasToWorld(canvasObject, canvasPoint);
    const SceneObject* frame = c ? c->parent() : nullptr;
    // Measured in the units of the content's parent, the same ones as the content's local
    // position, so the two can be subtracted.
    return frame ? frame->transform().worldToLocal(world).x : world.x;
}

void ScrollView::beginDrag(Vec2 canvasPoint) {
    const SceneObject* c = contentObject();
    if (!c) return;
    dragging_ = true;
    velocity_ = 0;
    settling_ = false;
    pressPoint_ = canvasPoint;
    lastX_ = c->localPosition().x;
    // Keeps the grabbed spot under the pointer: content at 20 grabbed at 50 stores -30, so a
    // pointer at 80 puts the content at 50.
    grabOffset_ = lastX_ - pointerX(canvasPoint);
}

bool ScrollView::pressTravelled(Vec2 canvasPoint) const {
    // Ask before onFrame handles the release, which clears `dragging_`; after that, even a long
    // drag reports false.
    if (!dragging_) return false;
    const Vec2 d = canvasPoint - pressPoint_;
    return d.x * d.x + d.y * d.y > clickSlop * clickSlop;
}

void ScrollView::onFrame() {
    SceneObject* c = contentObject();
    if (!c) return;
    const float dt = time().realDeltaTime();
    if (dragging_) {
        placeContent(pointerX(pointerInCanvas(input())) + grabOffset_);
        const float x = c->localPosition().x;
        // Blending with the previous speed keeps one uneven frame from deciding the glide.
        if (dt > 0) velocity_ = 0.5f * velocity_ + 0.5f * (x - lastX_) / dt;
        lastX_ = x;
        if (!input().rawPressHeld()) {
            dragging_ = false;
            if (!inertia) velocity_ = 0;
            if (snapToItems) {
                // Where the glide would come to rest: its speed falls by `decelerationRate` each
                // second, so it covers speed / -ln(rate) more.
                const float rate = std::clamp(decelerationRate, 1e-4f, 0.9999f);
                // The logarithm is negative, so subtracting moves onward in the direction of
                // travel: a speed of 500 at rate 0.1 adds about 217. The clamp above keeps the
                // logarithm finite and away from zero.
                settleTarget_ = nearestItemAt(x - velocity_ / std::log(rate));
                settling_ = true;
                velocity_ = 0;
            }
        }
        return;
    }
    if (settling_) {
        if (dt <= 0) return;
        const float x = c->localPosition().x;
        // Closes the same share of the gap over a given time at any frame rate. The gap only
        // shrinks, hence the jump over the last half unit.
        float next = x + (settleTarget_ - x) * (1 - std::exp(-settleRate * dt));
        if (std::fabs(settleTarget_ - next) < 0.5f) {
            next = settleTarget_;
            settling_ = false;
        }
        placeContent(next);
        return;
    }
    if (velocity_ == 0 || dt <= 0) return;
    const float target = c->localPosition().x + velocity_ * dt;
    placeContent(target);
    // The rate is the share of speed left after a second: 0.25 over half a second halves it.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    // Stops at an end, and once it has slowed to a crawl.
    if (c->localPosition().x != target || std::fabs(velocity_) < 1) velocity_ = 0;
}

// onFrame may miss the release while disabled, so no drag or motion is kept to resume later.
void ScrollView::onDisable() {
    dragging_ = false;
    velocity_ = 0;
    settling_ = false;
}

}  // namespace mw
