// Particle pictures: white, so the emitters can tint them.
#include "scenes/art/art_parts.h"

namespace mw::art {

// Four separate drawers, each filling a new canvas from back to front and returning it as a named
// sprite. The scale goes only to the canvas, so the coordinates hold at any scale.
SpriteRef starSprite(float scale) {
    Canvas c(64, 64, scale);
    const Polygon s = star({32.f, 33.f}, 28.f, 12.f, 5, -kPi / 2.f, 2.5f);
    c.fill(s, withAlpha(kWhite, 0.5f), 3.f);
    c.fill(s, vertical(4.f, 60.f, kWhite, hex(0xE6E6E6)));
    return c.toSprite("star");
}

SpriteRef softDotSprite(float scale) {
    Canvas c(64, 64, scale);
    // The circle touches the picture's borders, so the gradient has to reach zero alpha at radius
    // 32 or a hard rim would show.
    c.fill(Circle{{32.f, 32.f}, 32.f}, Paint::radial({32.f, 32.f}, 32.f, kWhite, withAlpha(kWhite, 0.f))
                                           .stop(0.35f, withAlpha(kWhite, 0.75f)));
    return c.toSprite("softDot");
}

SpriteRef smokePuffSprite(float scale) {
    Canvas c(96, 96, scale);
    // A soft, lumpy cloudlet that fades toward its rim.
    const Puff puff({{{38.f, 54.f}, 20.f}, {{56.f, 42.f}, 22.f}, {{60.f, 62.f}, 16.f}, {{40.f, 36.f}, 13.f}},
                    16.f);
    // The gradient still has 0.35 alpha at radius 40; the softness of 8 fades the outline the rest
    // of the way.
    c.fill(puff, Paint::radial({48.f, 48.f}, 40.f, kWhite, withAlpha(kWhite, 0.35f)), 8.f);
    c.fill(Circle{{42.f, 40.f}, 12.f}, withAlpha(kWhite, 0.4f), 8.f);
    return c.toSprite("smokePuff");
}

SpriteRef sparkSprite(float scale) {
    Canvas c(64, 64, scale);
    const Vec2 m{32.f, 32.f};
    // A faint glow, clear at its own rim, laid down first so the rays stay crisp over it.
    c.fill(Circle{m, 14.f}, Paint::radial(m, 14.f, withAlpha(kWhite, 0.7f), withAlpha(kWhite, 0.f)));
    // A four-point twinkle with long thin rays.
    c.fill(Polygon{{{32.f, 1.f},
                    {35.f, 29.f},
                    {63.f, 32.f},
                    {35.f, 35.f},
                    {32.f, 63.f},
                    {29.f, 35.f},
                    {1.f, 32.f},
                    {29.f, 29.f}}},
           kWhite, 0.8f);
    c.fill(Circle{m, 4.f}, kWhite);
    return c.toSprite("spark");
}

}  // namespace mw::art
