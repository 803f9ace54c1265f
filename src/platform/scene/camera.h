#pragma once
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace mw {

// An orthographic view of the world: `viewHeight` world units from the bottom edge to the top,
// centred on its object. `rect` is the part of the screen it covers, as fractions of the screen.
class Camera : public Component {
public:
    float viewHeight = 10;
    Color background = Color::rgb(0x9fdcf5);
    struct Rect {
        float x = 0, y = 0, w = 1, h = 1;
    } rect;
    // Its background and the pictures on it also fill the bars the letterbox leaves beside the
    // screen, each bar carrying on the colours of the view's edge next to it; world objects under
    // a FillsBars draw into the bars too. Everything else stays in the view.
    bool fillsBars = false;

    void onCreate() override;
    ~Camera() override;

    // Takes p as viewport coordinates (0..1 over the camera's rectangle) and gives pixels.
    Vec2 viewportToScreen(Vec3 p) const;
    // World point to screen pixels (origin bottom-left) and back.
    Vec2 worldToScreen(Vec3 p) const;
    Vec3 screenToWorld(Vec2 s) const;
    // World units per screen pixel.
    float unitsPerPixel() const;
};

// On a world or interface object: it and everything under it are drawn past the camera's view
// (or the interface's screen) into the bars beside it, when the camera fills its bars: a backdrop
// that goes on there, a shade laid over the whole screen.
class FillsBars : public CopyableComponent<FillsBars> {};

}  // namespace mw
