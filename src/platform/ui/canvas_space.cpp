/*
 * Carries a press from screen pixels to canvas units to the world, then into an element's own
 * local space, where its rectangle is tested.
 */
#include "platform/ui/canvas_space.h"

#include <cmath>

#include "platform/scene/input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace mw {

Vec2 pointerInCanvas(const Input& input) {
    const Vec2 p = input.pointer();
    const float w = static_cast<float>(input.screenWidth());
    const float h = static_cast<float>(input.screenHeight());
    // Each axis scales by itself: on a screen 540 wide, x = 270 gives 270 * 1080 / 540 = 540.
    return {w > 0 ? p.x * OverlayCanvas::kWidth / w : 0, h > 0 ? p.y * OverlayCanvas::kHeight / h : 0};
}

Vec3 canvasToWorld(const SceneObject* canvas, Vec2 point) {
    const Vec3 p{point.x, point.y, 0};
    return canvas ? canvas->transform().localToWorld(p) : p;
}

std::optional<Vec2> elementSize(const SceneObject& object) {
    if (const auto* rect = object.getComponent<UiRect>()) return rect->size;
    if (const auto* image = object.getComponent<Image>())
        if (image->sprite) return Vec2{image->sprite->naturalWidth(), image->sprite->naturalHeight()};
    // An Image without a sprite ends here too, so the pointer cannot hit it.
    return std::nullopt;
}

bool elementContains(const SceneObject& object, Vec2 size, Vec3 worldPoint) {
    const Vec2 scale = object.transform().worldScale();
    // A zero scale has no inverse, so this comes before worldToLocal.
    if (scale.x == 0 || scale.y == 0) return false;
    const Vec3 local = object.transform().worldToLocal(worldPoint);
    // Edges count as inside: a width of 100 takes local x from -50 to 50.
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

}  // namespace mw
