#pragma once
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/ui/sprite.h"

namespace mw {

// A picture drawn at the object's place and rotation, at the size of the object's UiRect (or
// the sprite's own pixel size without one), tinted by `color` (alpha fades it).
class Image : public CopyableComponent<Image> {
public:
    Image() = default;
    explicit Image(SpriteRef s, Color c = {}) : sprite(std::move(s)), color(c) {}
    SpriteRef sprite;
    Color color{};
    bool preserveAspect = false;
    // A squash or stretch of the picture alone, about its middle: the object, its size and
    // anything that reads them stay as they are.
    Vec2 drawScale{1, 1};
    // Shown for touches on buttons: an image that does not catch the pointer lets it through.
    bool raycastTarget = true;
};

// Colours the image on an object; an object without one (or none) is left alone.
void setImageColor(SceneObject* obj, Color color);

}  // namespace mw
