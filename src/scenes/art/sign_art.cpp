// The pictures of the signs shown at game over, one for each kind of reward.
#include <array>

#include "scenes/art/art_parts.h"

namespace mw::art {

namespace {

// Draws a reward sign on a square canvas 400 units wide and returns it as a sprite. signSprite
// picks the drawing by number: the backing goes down first, then the main motif, then the accents,
// since later fills cover earlier ones. The pads, creature, coin and moon come from shared drawing
// routines with coordinates of their own, so most of them are placed by moving and scaling the
// canvas between save and restore. The small helpers above it draw straight in sign units.
constexpr float kSize = 400.f;
constexpr Color kShadow = hex(0x1A1040, 0.3f);

// A rounded tile in a bold gradient with sparkles, the backing of every sign.
void backing(Canvas& c, Color top, Color bottom) {
    // The tile stops at 374, not 400, which leaves 26 units below it for the shadow, itself
    // shifted 10 down and blurred.
    const RoundRect tile{22.f, 18.f, 378.f, 374.f, 72.f};
    c.shadow(tile, 0.f, 10.f, 12.f, kShadow);
    c.fill(tile, vertical(18.f, 374.f, top, bottom));
    // Sun rays from the middle, very faint.
    c.fill(clip(Rays({200.f, 200.f}, 12, 0.3f), grow(tile, -8.f)), withAlpha(kWhite, 0.08f));
    c.stroke(RoundRect{36.f, 32.f, 364.f, 360.f, 60.f}, 4.f, withAlpha(kWhite, 0.45f));
    // The outline comes last so that it covers the edges of the gradient and of the shadow.
    c.stroke(tile, 6.f, ink(bottom));
}

void upChevron(Canvas& c, Vec2 at, float s, Color col) {
    // Two strokes meet at an apex 0.4 s above the given point and end 0.6 s below it. With s = 46
    // at height 196, the apex is at 177.6 and the feet at 223.6.
    const auto shape = unite(Capsule{{at.x - s, at.y + s * 0.6f}, {at.x, at.y - s * 0.4f}, s * 0.28f},
                             Capsule{{at.x, at.y - s * 0.4f}, {at.x + s, at.y + s * 0.6f}, s * 0.28f});
    c.shadow(shape, 0.f, 4.f, 4.f, kShadow);
    inked(c, shape, vertical(at.y - s, at.y + s, kWhite, col), ink(col), 4.f);
}

void sparkle(Canvas& c, Vec2 at, float r) {
    c.fill(star(at, r, r * 0.25f, 4, 0.f), kWhite);
}

void lightningBolt(Canvas& c, Vec2 at, float s) {
    // The points run once around the outline, in multiples of s about the centre. With s = 52 at
    // (316, 100) the tips lie at heights 48 and 152.
    const Polygon bolt{{{at.x + 0.1f * s, at.y - 1.f * s},
                        {at.x - 0.5f * s, at.y + 0.12f * s},
                        {at.x - 0.05f * s, at.y + 0.12f * s},
                        {at.x - 0.2f * s, at.y + 1.f * s},
                        {at.x + 0.5f * s, at.y - 0.2f * s},
                        {at.x + 0.05f * s, at.y - 0.2f * s}},
                       3.f};
    const Color gold = hex(0xFFD23F);
    c.shadow(bolt, 0.f, 5.f, 5.f, kShadow);
    inked(c, bolt, vertical(at.y - s, at.y + s, hex(0xFFF3B0), gold), ink(hex(0xFF7A2F)), 5.f);
}

}  // namespace

SpriteRef signSprite(int kind, float scale) {
    const int n = static_cast<int>(kSize);
    Canvas c(n, n, scale);
    switch (kind) {
        case 0: {  // stronger jumpers
            backing(c, hex(0x6CC8FF), hex(0x2F7FE0));
            c.save();
            // drawPad works from its own top-left corner, so 70 centres the 260-wide pad: 70 + 260
            // + 70 = 400.
            c.translate(70.f, 236.f);
            drawPad(c, 260.f, 80.f, hex(0x7EE0B6));
            c.restore();
            upChevron(c, {200.f, 196.f}, 46.f, hex(0x7EE0B6));
            upChevron(c, {200.f, 120.f}, 46.f, hex(0x7EE0B6));
            sparkle(c, {96.f, 110.f}, 16.f);
            sparkle(c, {310.f, 160.f}, 12.f);
            break;
        }
        case 1: {  // stronger super jumpers
            backing(c, hex(0xB58BFF), hex(0x6A3FD0));
            c.save();
            // Half the pad's width is scaled here by hand because the move happens before the
            // scale. 200 - 149.5 gives a left edge of 50.5, and the right edge falls at 349.5.
            c.translate(200.f - 130.f * 1.15f, 178.f);
            c.scale(1.15f);
            drawSuperPad(c, 260.f, 110.f);
            c.restore();
            upChevron(c, {200.f, 116.f}, 40.f, hex(0xFF7A2F));
            sparkle(c, {92.f, 120.f}, 16.f);
            sparkle(c, {316.f, 100.f}, 12.f);
            sparkle(c, {300.f, 310.f}, 10.f);
            break;
        }
        case 2: {  // stronger power jump
            backing(c, hex(0xFFA24D), hex(0xE8453C));
            // The creature shoots up on a streak.
            const auto streak =
                Polygon{{{170.f, 360.f}, {230.f, 360.f}, {224.f, 200.f}, {176.f, 200.f}}, 20.f};
            c.fill(streak,
                   vertical(200.f, 360.f, withAlpha(hex(0xFFF3B0), 0.95f), withAlpha(hex(0xFFF3B0), 0.f)));
            c.save();
            c.translate(200.f, 170.f);
            c.scale(1.15f);
            // This puts the creature's point (96, 96) on (200, 170), so changing the scale grows
            // it about that point.
            c.translate(-96.f, -96.f);
            drawCreature(c, 0);
            c.restore();
            lightningBolt(c, {316.f, 100.f}, 52.f);
            sparkle(c, {84.f, 110.f}, 16.f);
            sparkle(c, {96.f, 290.f}, 10.f);
            break;
        }
        case 3: {  // more points per height
            backing(c, hex(0x6FE08A), hex(0x239E5E));
            const std::array<float, 3> heights{70.f, 120.f, 180.f};
            for (int i = 0; i < 3; ++i) {
                const float x0 = 92.f + static_cast<float>(i) * 76.f;
                // Tops fall at 250, 200 and 140 while the feet share 324, so the bars stand 4
                // units taller than the listed heights.
                const RoundRect bar{x0, 320.f - heights[static_cast<std::size_t>(i)], x0 + 58.f, 324.f, 12.f};
                c.shadow(bar, 0.f, 5.f, 5.f, kShadow);
                inked(c, bar, vertical(bar.y0, 324.f, kWhite, hex(0xD6F5E0)), hex(0x1E6E45), 5.f);
            }
            c.save();
            c.translate(250.f, 40.f);
            // drawCoin adds no scaling of its own at size 110, so this alone makes the coin 100
            // units wide. It spans heights 40 to 140, ending level with the top of the tallest
            // bar.
            c.scale(100.f / 110.f);
            drawCoin(c, 110.f);
            c.restore();
            upChevron(c, {130.f, 140.f}, 38.f, hex(0xFFC83D));
            sparkle(c, {80.f, 80.f}, 14.f);
            break;
        }
        // Numbers outside 0 to 3, negative ones too, land here, yet the sprite name keeps the
        // number passed in: 7 gives this picture as "sign7".
        default: {  // the moon
            backing(c, hex(0x3B3596), hex(0x14123A));
            const std::array<Vec2, 7> stars{{{90.f, 90.f},
                                             {310.f, 80.f},
                                             {80.f, 300.f},
                                             {320.f, 310.f},
                                             {200.f, 60.f},
                                             {60.f, 190.f},
                                             {340.f, 200.f}}};
            int i = 0;
            for (const Vec2 p : stars) sparkle(c, p, i++ % 2 == 0 ? 11.f : 7.f);
            c.fill(Circle{{200.f, 200.f}, 150.f},
                   Paint::radial({200.f, 200.f}, 150.f, hex(0xFFF3C8, 0.5f), hex(0xFFF3C8, 0.f)));
            // The halo is switched off because the radial glow just above already surrounds the
            // disc.
            drawMoon(c, 200.f, 200.f, 110.f, false);
            break;
        }
    }
    return c.toSprite("sign" + std::to_string(kind));
}

}  // namespace mw::art
