// Interface pictures: the intro emblem, the card, round buttons, tutorial arrows, the waiting ring,
// the attention badge and the experience bar.
#include <array>

#include "scenes/art/art_parts.h"
#include "scenes/art/game_art.h"

namespace mw::art {

namespace {
// Builds the interface sprites, each on a fresh canvas that is painted from back to front and
// turned into a named sprite. The emblem is the one drawing shared by two sprites: it is laid out
// on a 640-unit square, and its callers only choose the resolution. Most of the others are fixed
// layouts in their own units, where the scale changes the pixel count and not the coordinates.
// Positions are therefore tied to the canvas size written beside them and have to change together
// with it.
constexpr Color kShadow = hex(0x1A1040, 0.3f);
}  // namespace

namespace {
// The emblem on a 640-unit square (the game's icon too, at any size).
void drawLogo(Canvas& c) {
    const Vec2 m{320.f, 316.f};
    // The badge spans heights 24 to 608, leaving more room below than above for the shadow that is
    // shifted 12 down.
    const Circle badge{m, 292.f};
    c.shadow(badge, 0.f, 12.f, 14.f, kShadow);
    c.fill(badge,
           Paint::radial({320.f, 200.f}, 360.f, hex(0x3B3596), hex(0x14123A)).stop(0.6f, hex(0x221E62)));
    // Stars in the emblem's sky.
    const std::array<Vec2, 14> stars{{{140.f, 170.f},
                                      {200.f, 110.f},
                                      {110.f, 290.f},
                                      {250.f, 200.f},
                                      {520.f, 380.f},
                                      {470.f, 470.f},
                                      {170.f, 420.f},
                                      {300.f, 90.f},
                                      {560.f, 260.f},
                                      {90.f, 380.f},
                                      {380.f, 470.f},
                                      {230.f, 290.f},
                                      {150.f, 230.f},
                                      {520.f, 160.f}}};
    int i = 0;
    for (const Vec2 p : stars) {
        // Every fourth star is large, the other even ones medium and the odd ones small. Opacity
        // follows a separate cycle of three, so star 4 is large but dim and star 6 medium but
        // fully opaque.
        const float r = i % 4 == 0 ? 10.f : (i % 2 == 0 ? 5.f : 3.5f);
        c.fill(clip(star(p, r, r * 0.3f, 4, 0.f), badge), withAlpha(kWhite, i % 3 == 0 ? 1.f : 0.7f));
        ++i;
    }
    // The moon, large behind the climber.
    c.fill(clip(Circle{{400.f, 232.f}, 190.f}, badge),
           Paint::radial({400.f, 232.f}, 190.f, hex(0xFFF3C8, 0.45f), hex(0xFFF3C8, 0.f)));
    // The disc needs no clip: its centre is about 116 units from the badge's, and 116 + 130 stays
    // below 292. The glow before it, at 116 + 190, would spill over the edge.
    drawMoon(c, 400.f, 232.f, 130.f, false);
    // Two pads below and the creature leaping from the lower one, with a trail of sparkles.
    c.save();
    c.translate(124.f, 474.f);
    c.scale(0.72f);
    drawPad(c, 260.f, 80.f, hex(0x7EE0B6));
    c.restore();
    c.save();
    c.translate(388.f, 418.f);
    c.scale(0.6f);
    drawPad(c, 260.f, 80.f, hex(0xC39BFF));
    c.restore();
    // The sparkles climb from (206, 462) to (230, 366) while shrinking from 11 to 4.6 and fading
    // from 0.95 to 0.35. The formulas hold for seven steps at most; at t = 7 both size and opacity
    // drop below zero.
    for (int k = 0; k < 5; ++k) {
        const float t = static_cast<float>(k);
        c.fill(star({206.f + t * 6.f, 462.f - t * 24.f}, 11.f - t * 1.6f, 4.f - t * 0.5f, 4, 0.f),
               withAlpha(hex(0xFFE58A), 0.95f - t * 0.15f));
    }
    c.save();
    c.translate(262.f, 322.f);
    // The turn is made about the creature's point (96, 96), which the last move brings to the
    // origin, so tilting it does not shift it away from (262, 322).
    c.rotate(0.22f);
    c.scale(1.35f);
    c.translate(-96.f, -96.f);
    drawCreature(c, 0);
    c.restore();
    // Gold rim.
    c.stroke(badge, 22.f, hex(0x8A5A10));
    // Gold 16 wide over brown 22 wide leaves a thin dark edging, so the brown has to be drawn
    // first.
    c.fill(outline(badge, 16.f), vertical(20.f, 610.f, hex(0xFFE27A), hex(0xE09A1F)));
    c.stroke(Circle{m, 284.f}, 2.f, withAlpha(kWhite, 0.6f));
}
}  // namespace

SpriteRef logoSprite(float scale) {
    Canvas c(640, 640, scale);
    drawLogo(c);
    return c.toSprite("logo");
}

SpriteRef gameIconSprite(int size) {
    Canvas c(size, size);
    // Maps the emblem's 640 units onto the requested pixels, so it must precede drawLogo. A size
    // of 128 gives a factor of 0.2 and a badge radius of 58.4.
    c.scale(static_cast<float>(size) / 640.f);
    drawLogo(c);
    return c.toSprite("icon" + std::to_string(size));
}

SpriteRef highlightRingSprite(float scale) {
    Canvas c(240, 240, scale);
    const Circle ring{{120.f, 120.f}, 104.f};
    c.stroke(ring, 22.f, hex(0x8A5A10, 0.9f));
    c.fill(outline(ring, 14.f), vertical(16.f, 224.f, hex(0xFFF0A8), hex(0xFFC83D)));
    return c.toSprite("highlightRing");
}

SpriteRef panelSprite(float scale) {
    constexpr float kW = 900, kH = 1100;
    Canvas c(static_cast<int>(kW), static_cast<int>(kH), scale);
    const RoundRect card{24.f, 16.f, 876.f, 1068.f, 64.f};
    c.shadow(card, 0.f, 14.f, 22.f, kShadow);
    c.fill(card, vertical(16.f, 1068.f, hex(0xFFFFFF), hex(0xE9EFFC)));
    // A soft band near the top where the heading sits, and an inner line.
    c.fill(clip(grow(card, -10.f), RoundRect{0.f, 0.f, 900.f, 230.f, 0.f}),
           vertical(20.f, 230.f, hex(0xD6E2FA), withAlpha(hex(0xD6E2FA), 0.f)));
    const CardLine& line = kCardInnerLine;
    // The line's insets are fractions, the sides of the width and the top and bottom of the
    // height. A side of 0.05 would place it from 45 to 855.
    c.stroke(RoundRect{line.side * kW, line.top * kH, kW - line.side * kW, kH - line.bottom * kH, 50.f}, 3.f,
             withAlpha(hex(0xC8D4F0), 0.9f));
    c.stroke(card, 6.f, hex(0x6F7FB8));
    return c.toSprite("panel");
}

SpriteRef buttonSprite(Color face, const std::string& name, float scale) {
    Canvas c(200, 200, scale);
    const Circle top{{100.f, 94.f}, 86.f};
    // The same circle set 10 units lower shows as a darker crescent under the face, which gives
    // the button its thickness.
    const Circle lip{{100.f, 104.f}, 86.f};
    c.shadow(lip, 0.f, 6.f, 8.f, kShadow);
    c.fill(lip, darker(face, 0.3f));
    c.fill(top, vertical(8.f, 180.f, lighter(face, 0.3f), face));
    // The arc is centred on 1.5 pi, straight up with y growing downward, so the light falls on the
    // upper rim.
    c.fill(clip(Arc{top.c, 76.f, 4.f, kPi * 1.1f, kPi * 1.9f}, top), withAlpha(kWhite, 0.35f));
    c.fill(Ellipse{{100.f, 50.f}, 54.f, 24.f},
           vertical(26.f, 74.f, withAlpha(kWhite, 0.45f), withAlpha(kWhite, 0.f)));
    // Joining the circles first gives one outline around both, with no line where they cross.
    c.stroke(unite(top, lip), 5.f, ink(face));
    return c.toSprite(name);
}

SpriteRef arrowSprite(bool left, float scale) {
    Canvas c(200, 200, scale);
    // Two bold chevrons pointing left; a darker copy underneath reads as a shadow on any sky.
    auto chevrons = [](Canvas& on, Color col, float soft) {
        for (float x : {70.f, 124.f}) {
            on.fill(unite(Capsule{{x + 36.f, 50.f}, {x - 14.f, 100.f}, 15.f},
                          Capsule{{x - 14.f, 100.f}, {x + 36.f, 150.f}, 15.f}),
                    col, soft);
        }
    };
    // The shade shares the main canvas's size and scale so the two line up. It is drawn at full
    // strength and faded once, when composited.
    Canvas shade(200, 200, scale);
    chevrons(shade, hex(0x1A1040), 4.f);
    c.composite(shade, 0, 6, 0.3f);
    chevrons(c, kWhite, 0.f);
    // Mirroring last is harmless to the shadow, which is offset only downward.
    if (!left) c.flipX();
    return c.toSprite(left ? "arrowLeft" : "arrowRight");
}

SpriteRef spinnerSprite(float scale) {
    Canvas c(128, 128, scale);
    const Vec2 m{64.f, 64.f};
    // The arc covers three quarters of a turn. The gradient starts at -0.3, inside the open
    // quarter, so its jump from white back to clear does not cut across the arc.
    c.fill(Arc{m, 46.f, 14.f, 0.f, 1.5f * kPi},
           Paint::conic(m, -0.3f, withAlpha(kWhite, 0.f), kWhite).stop(0.78f, kWhite));
    return c.toSprite("spinner");
}

SpriteRef exclamationSprite(float scale) {
    Canvas c(96, 96, scale);
    const Circle disc{{48.f, 46.f}, 40.f};
    const Color red = hex(0xFF4D5E);
    c.shadow(disc, 0.f, 4.f, 4.f, kShadow);
    c.fill(disc, vertical(6.f, 86.f, lighter(red, 0.2f), darker(red, 0.1f)));
    c.fill(Ellipse{{40.f, 24.f}, 20.f, 9.f}, withAlpha(kWhite, 0.35f), 2.f);
    c.fill(Polygon{{{42.f, 20.f}, {54.f, 20.f}, {51.f, 56.f}, {45.f, 56.f}}, 3.f}, kWhite);
    c.fill(Circle{{48.f, 69.f}, 6.5f}, kWhite);
    c.stroke(disc, 4.f, ink(red));
    return c.toSprite("exclamation");
}

SpriteRef expBarBackSprite(float scale) {
    Canvas c(600, 48, scale);
    const RoundRect track{4.f, 4.f, 596.f, 44.f, 20.f};
    c.fill(track, hex(0x1B1F3F, 0.55f));
    // Cutting away a copy moved 6 down leaves a strip along the top edge, which reads as an inner
    // shadow.
    c.fill(clip(track, cut(track, move(track, 0.f, 6.f))), hex(0x0B0D22, 0.5f), 2.f);
    c.stroke(track, 3.f, withAlpha(kWhite, 0.75f));
    return c.toSprite("expBarBack");
}

SpriteRef expBarFillSprite(float scale) {
    Canvas c(600, 48, scale);
    // Inset 4 units from the track on all sides, with the radius down from 20 to 16 to match, so
    // the two sprites fit when laid over each other at the same size.
    const RoundRect fill{8.f, 8.f, 592.f, 40.f, 16.f};
    const Color mint = hex(0x3FD99A);
    c.fill(fill, vertical(8.f, 40.f, hex(0x9AF7C6), mint));
    c.fill(Capsule{{24.f, 16.f}, {576.f, 16.f}, 3.5f}, withAlpha(kWhite, 0.55f), 1.f);
    c.stroke(fill, 3.f, ink(mint));
    return c.toSprite("expBarFill");
}

SpriteRef whiteSprite() {
    Canvas c(8, 8);
    // The rectangle overshoots the canvas by one unit on each side, so the border pixels are fully
    // covered and not softened.
    c.fill(RoundRect{-1.f, -1.f, 9.f, 9.f, 0.f}, kWhite);
    return c.toSprite("white");
}

}  // namespace mw::art
