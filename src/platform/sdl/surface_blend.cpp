/*
 * Lays one surface over another in software, with straight alpha on both sides. Pixels are read as
 * 32-bit ARGB without a check, so surfaces in another format go through toArgb first.
 */
#include "platform/sdl/surface_blend.h"

#include <algorithm>

namespace mw::sdl {

SurfaceHandle toArgb(SurfaceHandle surface) {
    // Null passes through, and a failed conversion also gives null.
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    return SurfaceHandle(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

void blendOver(SDL_Surface& dst, const SDL_Surface& src, int x, int y, float alpha) {
    // Only the overlap is visited: with x = -3, drawing starts at the source's column 3.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst.w, x + src.w), y1 = std::min(dst.h, y + src.h);
    const float fade = std::clamp(alpha, 0.0f, 1.0f) / 255.0f;
    for (int py = y0; py < y1; ++py) {
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + py * dst.pitch);
        const auto* s =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) + (py - y) * src.pitch);
        for (int px = x0; px < x1; ++px) {
            const Uint32 sp = s[px - x];
            const float sa = static_cast<float>(sp >> 24) * fade;
            // Also keeps oa above zero for the division below.
            if (sa <= 0) continue;
            const Uint32 dp = d[px];
            const float da = static_cast<float>(dp >> 24) / 255.0f;
            // Half-opaque over half-opaque: sa 0.5 and keep 0.25 make oa 0.75, so the source gives
            // two thirds of the colour.
            const float keep = da * (1 - sa);
            const float oa = sa + keep;
            auto channel = [&](int shift) {
                const float sc = static_cast<float>((sp >> shift) & 0xff);
                const float dc = static_cast<float>((dp >> shift) & 0xff);
                return static_cast<Uint32>(std::clamp((sc * sa + dc * keep) / oa + 0.5f, 0.0f, 255.0f))
                       << shift;
            };
            const auto a = static_cast<Uint32>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
            d[px] = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

}  // namespace mw::sdl
