#pragma once
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace mw {

class SceneObject;

// A horizontal strip that shows part of a wider content object and moves it sideways.
// The view's size is its object's UiRect; the content is a child (`content`, else the first
// child) with a wider UiRect, centred on its own position. Position 0 puts the content's left
// edge on the view's left edge, 1 its right edge on the view's right edge; in between the
// content slides linearly, so an item at content x shows at the view's centre at position
// (x + range / 2) / range, where range is the content's width minus the view's.
// A press that begins over the view drags the content with the pointer; let go, it glides on
// and slows down (when `inertia` is set). Presses on buttons inside the view that travel
// further than `clickSlop` canvas units count as a drag, not a click. With `snapToItems`, a
// drag or a fling does not stop just anywhere: once let go, the content eases onto the child of
// the content nearest to where the glide would have come to rest, centred in the view.
class ScrollView : public Component {
public:
    SceneObject* content = nullptr;  // scene data; the first child when not set
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the glide's speed left after one real second
    float clickSlop = 30;
    bool snapToItems = false;
    float settleRate = 9;  // the share of the way left to an item that goes each second, as a rate

    float horizontalNormalizedPosition() const;
    // Clamped to 0..1; stops a glide.
    void setHorizontalNormalizedPosition(float position);
    // The content's width minus the view's, in the content's parent's units (0 when it fits).
    float scrollRange() const;
    // Slides the content so that `inner` (an object inside it) is in the middle of the view, as
    // far as the content reaches (a keyboard's highlight brings what it lands on into view).
    // False, and nothing moves, when `inner` is not inside the content.
    bool bringToMiddle(const SceneObject& inner);

    bool isDragging() const { return dragging_; }
    float glideSpeed() const { return velocity_; }
    bool isSettling() const { return settling_; }

    // Called by the pointer events when a press begins over the view (canvas units).
    void beginDrag(Vec2 canvasPoint);
    // Whether the press that began on the view has moved too far to click what it began on.
    bool pressTravelled(Vec2 canvasPoint) const;

    void onFrame() override;
    void onDisable() override;

private:
    SceneObject* contentObject() const;
    float pointerX(Vec2 canvasPoint) const;  // in the content's parent's units
    void placeContent(float x);
    // The content position that centres the item nearest to content position `x`.
    float nearestItemAt(float x) const;

    bool dragging_ = false;
    Vec2 pressPoint_{};
    float grabOffset_ = 0;  // content x minus pointer x at the press
    float lastX_ = 0;
    float velocity_ = 0;  // content units per real second
    bool settling_ = false;
    float settleTarget_ = 0;
};

}  // namespace mw
