#pragma once
#include "platform/sdl/sdl_handles.h"

namespace mw::sdl {

// The surface in 32-bit ARGB (the format text is rendered in); the same surface when it already
// is, nullptr when it is nullptr or cannot be converted.
SurfaceHandle toArgb(SurfaceHandle surface);

// Lays `src` over `dst` at (x, y) with straight-alpha "over" blending, `src` faded by `alpha`.
// Both are ARGB surfaces; the parts outside `dst` are left out.
void blendOver(SDL_Surface& dst, const SDL_Surface& src, int x, int y, float alpha);

}  // namespace mw::sdl
