#pragma once
#include "platform/scene/math.h"
#include "platform/scene/transform.h"

namespace mw::sdl {

// How one kind of object lands on the renderer's output: world units through the camera, or
// canvas units on the overlay. Canvas units are the local units of the canvas object, so a
// canvas that is moved or scaled draws where its buttons are pressed.
struct DrawSpace {
    float originX = 0, originY = 0;  // output pixel of the point (0, 0)
    float pixelsPerUnit = 1;
    const Transform* frame = nullptr;  // the canvas object; none for the world
    Vec2 frameScale{1, 1};
    float frameRotation = 0;

    // A world point in this space's units, y up.
    Vec2 place(Vec3 world) const { return frame ? frame->worldToLocal(world).xy() : world.xy(); }
    Vec2 scale(Vec2 worldScale) const {
        return {frameScale.x != 0 ? worldScale.x / frameScale.x : 0,
                frameScale.y != 0 ? worldScale.y / frameScale.y : 0};
    }
    float turn(float worldDegrees) const { return worldDegrees - frameRotation; }
    // This space's units to output pixels (y down).
    float toX(float x) const { return originX + x * pixelsPerUnit; }
    float toY(float y) const { return originY - y * pixelsPerUnit; }
};

// The pressed look of a button: its object and everything under it drawn a little smaller about
// the button's centre while it is held. Points are in the draw space's units.
struct PressShrink {
    Vec2 centre{};
    float factor = 1;
    float fade = 1;  // a button that cannot be pressed shows faded, with everything on it
    Vec2 apply(Vec2 p) const {
        return {centre.x + (p.x - centre.x) * factor, centre.y + (p.y - centre.y) * factor};
    }
};

}  // namespace mw::sdl
