#pragma once
#include <optional>

#include "platform/scene/draw_blend.h"
#include "platform/scene/math.h"
#include "platform/sdl/draw_space.h"

namespace mw {
class SceneObject;
class Image;
}  // namespace mw

namespace mw::sdl {

// Where an image lands on the output: its centre in output pixels, its size (negative: mirrored),
// its turn in degrees (counter-clockwise on screen) and its tint.
struct ImageQuad {
    float cx = 0, cy = 0, w = 0, h = 0, degrees = 0;
    Color tint;
};

// Nothing when the image draws nothing (clear, or a plain panel without a size).
std::optional<ImageQuad> placeImage(const SceneObject& object, const Image& image, const DrawSpace& space,
                                    const PressShrink& press, const DrawShift& shift);

}  // namespace mw::sdl
