/*
 * Works out the rectangle an image fills in output pixels: its size comes from the UiRect or else
 * the sprite, is scaled and fitted to the sprite's aspect on request, and is then placed through
 * the draw space.
 */
#include "platform/sdl/image_quad.h"

#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace mw::sdl {

std::optional<ImageQuad> placeImage(const SceneObject& object, const Image& image, const DrawSpace& space,
                                    const PressShrink& press, const DrawShift& shift) {
    if (image.color.a <= 0) return std::nullopt;
    const UiRect* rect = object.getComponent<UiRect>();
    if (!rect && !image.sprite) return std::nullopt;  // nothing gives a plain panel its size
    Vec2 size = rect ? rect->size : Vec2{image.sprite->naturalWidth(), image.sprite->naturalHeight()};
    const Vec2 scale = space.scale(object.transform().worldScale());
    float w = size.x * scale.x * image.drawScale.x, h = size.y * scale.y * image.drawScale.y;
    if (image.preserveAspect && image.sprite && image.sprite->width > 0 && image.sprite->height > 0 &&
        h != 0) {
        const float aspect =
            static_cast<float>(image.sprite->width) / static_cast<float>(image.sprite->height);
        // The fit only ever shrinks one side. A 200x100 sprite (aspect 2) in a box of -300 by 100
        // gives 3 > 2, so the width becomes -200: copysign keeps the mirroring.
        if (std::fabs(w) / std::fabs(h) > aspect) {
            w = std::copysign(std::fabs(h) * aspect, w);
        } else {
            h = std::copysign(std::fabs(w) / aspect, h);
        }
    }
    // The order matters: the shift works on world points, while the press shrinks about a centre
    // given in the space's units.
    const Vec2 p = press.apply(space.place(shift.place(object.worldPosition())));
    const float k = space.pixelsPerUnit * press.factor;
    return ImageQuad{space.toX(p.x),
                     space.toY(p.y),
                     w * k,
                     h * k,
                     space.turn(shift.rotation(object.transform().worldRotation())),
                     Color{image.color.r, image.color.g, image.color.b, image.color.a * press.fade}};
}

}  // namespace mw::sdl
