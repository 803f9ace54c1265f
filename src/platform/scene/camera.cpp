/*
 * Converts between world units, viewport fractions and screen pixels for an orthographic view. One
 * scale from unitsPerPixel() serves both axes, so the visible width follows from the shape of the
 * rectangle. A camera created while the scene has no main one takes that role, and gives it up
 * when destroyed.
 */
#include "platform/scene/camera.h"

#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

namespace mw {

void Camera::onCreate() {
    if (!scene().mainCamera()) scene().setMainCamera(this);
}

Camera::~Camera() {
    if (Runtime::exists() && Runtime::current().scene().mainCamera() == this)
        Runtime::current().scene().setMainCamera(nullptr);
}

Vec2 Camera::viewportToScreen(Vec3 p) const {
    const Input& in = Runtime::current().input();
    const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
    return {rect.x * w + p.x * rect.w * w, rect.y * h + p.y * rect.h * h};
}

float Camera::unitsPerPixel() const {
    const Input& in = Runtime::current().input();
    const float h = static_cast<float>(in.screenHeight()) * rect.h;
    return h > 0 ? viewHeight / h : 0;
}

// On a 1080x1920 screen with the full rectangle and a viewHeight of 10, a unit is 192 pixels, so a
// point one unit right of the camera lands at x = 540 + 192 = 732.
Vec2 Camera::worldToScreen(Vec3 p) const {
    const Input& in = Runtime::current().input();
    const float w = static_cast<float>(in.screenWidth()) * rect.w,
                h = static_cast<float>(in.screenHeight()) * rect.h;
    const Vec3 c = object().worldPosition();
    const float upp = unitsPerPixel();
    // A view without height has no scale to divide by.
    if (upp <= 0) return {};
    return {rect.x * in.screenWidth() + w / 2 + (p.x - c.x) / upp,
            rect.y * in.screenHeight() + h / 2 + (p.y - c.y) / upp};
}

Vec3 Camera::screenToWorld(Vec2 s) const {
    const Input& in = Runtime::current().input();
    const float w = static_cast<float>(in.screenWidth()) * rect.w,
                h = static_cast<float>(in.screenHeight()) * rect.h;
    const Vec3 c = object().worldPosition();
    const float upp = unitsPerPixel();
    return {c.x + (s.x - rect.x * in.screenWidth() - w / 2) * upp,
            c.y + (s.y - rect.y * in.screenHeight() - h / 2) * upp, 0};
}

}  // namespace mw
