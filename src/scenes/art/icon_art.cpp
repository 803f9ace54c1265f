// Button icons: white glyphs with a soft shadow, drawn to sit on a round button face.
#include <iterator>

#include "scenes/art/art_parts.h"

namespace mw::art {

namespace {

// Draws a button icon twice from the same shapes: dark on a second canvas, blurred and laid down
// as the shadow, then in its final colours on top. iconSprite runs that sequence and glyph picks
// the shapes for an icon, with helpers for parts that two icons share. The coin icon goes to
// coinStack instead, as it has several colours of its own. Glyph coordinates stay in a 120 x 120
// square with y running down, whatever the scale.
constexpr float kSize = 120.f;

void speaker(Canvas& c, Color col) {
    c.fill(RoundRect{18.f, 46.f, 40.f, 74.f, 5.f}, col);
    c.fill(Polygon{{{34.f, 47.f}, {58.f, 26.f}, {58.f, 94.f}, {34.f, 73.f}}, 4.f}, col);
}

// The second note is the first moved by (46, -10). The negative turn raises the right end of each
// head.
void note(Canvas& c, Color col) {
    c.fill(turn(Ellipse{{38.f, 88.f}, 14.f, 10.f}, {38.f, 88.f}, -0.35f), col);
    c.fill(turn(Ellipse{{84.f, 78.f}, 14.f, 10.f}, {84.f, 78.f}, -0.35f), col);
    c.fill(RoundRect{45.f, 30.f, 53.f, 88.f, 2.f}, col);
    c.fill(RoundRect{91.f, 20.f, 99.f, 78.f, 2.f}, col);
    c.fill(Polygon{{{45.f, 28.f}, {99.f, 16.f}, {99.f, 32.f}, {45.f, 44.f}}, 2.f}, col);
}

// An open tray, the file's place, with an arrow rising out of it (the progress goes out) or
// falling into it (a progress comes in).
void trayArrow(Canvas& c, Color col, bool out) {
    c.fill(Capsule{{24.f, 72.f}, {24.f, 96.f}, 6.f}, col);
    c.fill(Capsule{{24.f, 96.f}, {96.f, 96.f}, 6.f}, col);
    c.fill(Capsule{{96.f, 72.f}, {96.f, 96.f}, 6.f}, col);
    // y grows downward, so an arrow going out has its tip at 20 and its tail at 80. The barbs end
    // 20 units from the tip both ways, at 40 or 58. With radius 7 the arrow reaches down to 87 or
    // 85, clear of the tray floor's upper edge at 90.
    const float tip = out ? 20.f : 78.f, tail = out ? 80.f : 18.f, barbs = out ? 40.f : 58.f;
    c.fill(Capsule{{60.f, tail}, {60.f, tip}, 7.f}, col);
    c.fill(Capsule{{60.f, tip}, {40.f, barbs}, 7.f}, col);
    c.fill(Capsule{{60.f, tip}, {80.f, barbs}, 7.f}, col);
}

// A slash across an icon, with a clear gap around it so it reads at a glance.
void slash(Canvas& c, Color col) {
    const Capsule bar{{22.f, 22.f}, {98.f, 98.f}, 5.f};
    // Must run after the icon's own shapes: it erases a band of radius 8.5 from what the canvas
    // already holds, on the final canvas the shadow too. The bar of radius 5 comes last, or it
    // would be erased as well.
    c.fill(grow(bar, 3.5f), kWhite, 0.f, Blend::Erase);
    c.fill(bar, col);
}

void glyph(Canvas& c, Icon icon, Color col) {
    switch (icon) {
        case Icon::Skins: {
            const Polygon shirt{{{44.f, 24.f},
                                 {76.f, 24.f},
                                 {102.f, 40.f},
                                 {92.f, 62.f},
                                 {80.f, 56.f},
                                 {80.f, 98.f},
                                 {40.f, 98.f},
                                 {40.f, 56.f},
                                 {28.f, 62.f},
                                 {18.f, 40.f}},
                                4.f};
            c.fill(cut(shirt, Ellipse{{60.f, 22.f}, 13.f, 11.f}), col);
            break;
        }
        case Icon::Language: {
            const Circle globe{{60.f, 60.f}, 38.f};
            c.fill(Arc{globe.c, 36.f, 7.f}, col);
            c.fill(outline(Ellipse{globe.c, 15.f, 36.f}, 5.f), col);
            // The clip radius of 38 lies within the ring's band, 32.5 to 39.5, so the cut ends of
            // these lines merge into the ring.
            c.fill(clip(RoundRect{0.f, 57.5f, 120.f, 62.5f, 0.f}, globe), col);
            // The curved parallels are parts of large circles: 118 - 80 puts this one's top at y =
            // 38, and 2 + 80 puts the next one's bottom at 82, each 22 from the equator.
            c.fill(clip(outline(Circle{{60.f, 118.f}, 80.f}, 5.f), globe), col);
            c.fill(clip(outline(Circle{{60.f, 2.f}, 80.f}, 5.f), globe), col);
            break;
        }
        case Icon::Help:
            // The hook runs from the left over the top and ends at 2.5 pi, straight below the
            // centre at y = 44 + 19 = 63, where the stem starts.
            c.fill(Arc{{60.f, 44.f}, 19.f, 12.f, kPi, 2.5f * kPi}, col);
            c.fill(Capsule{{60.f, 63.f}, {60.f, 72.f}, 6.f}, col);
            c.fill(Circle{{60.f, 92.f}, 8.f}, col);
            break;
        case Icon::Sound:
            speaker(c, col);
            c.fill(Arc{{56.f, 60.f}, 18.f, 7.f, -0.85f, 0.85f}, col);
            c.fill(Arc{{56.f, 60.f}, 34.f, 7.f, -0.8f, 0.8f}, col);
            break;
        case Icon::SoundOff:
            speaker(c, col);
            c.fill(Capsule{{72.f, 46.f}, {98.f, 74.f}, 5.f}, col);
            c.fill(Capsule{{72.f, 74.f}, {98.f, 46.f}, 5.f}, col);
            break;
        case Icon::Music:
            note(c, col);
            break;
        case Icon::MusicOff:
            note(c, col);
            slash(c, col);
            break;
        case Icon::Restart: {
            const Vec2 m{60.f, 62.f};
            const float r = 32.f;
            // 1.5 pi is the same direction as -pi / 2, the top, so the sweep leaves a gap of 0.7 +
            // 0.35 = 1.05 radians there. The arrowhead's tip lies 20 units past the end, about
            // 0.56 radians at radius 32, and so stays inside the gap.
            const float a0 = -kPi / 2.f + 0.7f, a1 = 1.5f * kPi - 0.35f;
            c.fill(Arc{m, r, 12.f, a0, a1}, col);
            // The arrowhead at the end of the sweep, pointing along it.
            const Vec2 end = m + Vec2{std::cos(a1), std::sin(a1)} * r;
            const Vec2 along{-std::sin(a1), std::cos(a1)};
            const Vec2 out{std::cos(a1), std::sin(a1)};
            c.fill(
                Polygon{{end + along * 20.f, end + out * 17.f - along * 4.f, end - out * 17.f - along * 4.f},
                        2.5f},
                col);
            break;
        }
        case Icon::Video:
            c.fill(outline(RoundRect{16.f, 26.f, 104.f, 92.f, 14.f}, 8.f), col);
            c.fill(Polygon{{{50.f, 42.f}, {78.f, 59.f}, {50.f, 76.f}}, 4.f}, col);
            c.fill(RoundRect{44.f, 98.f, 76.f, 104.f, 3.f}, col);
            break;
        case Icon::Back:
            c.fill(Capsule{{34.f, 60.f}, {92.f, 60.f}, 8.f}, col);
            c.fill(Capsule{{32.f, 60.f}, {58.f, 34.f}, 8.f}, col);
            c.fill(Capsule{{32.f, 60.f}, {58.f, 86.f}, 8.f}, col);
            break;
        case Icon::Close:
            c.fill(Capsule{{36.f, 36.f}, {84.f, 84.f}, 9.f}, col);
            c.fill(Capsule{{36.f, 84.f}, {84.f, 36.f}, 9.f}, col);
            break;
        case Icon::Play:
            // The box of the triangle sits right of the middle, but its centroid, (42 + 92 + 42) /
            // 3 = 58.7, is close to 60, so it looks centred.
            c.fill(Polygon{{{42.f, 30.f}, {92.f, 60.f}, {42.f, 90.f}}, 6.f}, col);
            break;
        case Icon::Trophy:
            // A cup with two handles on a short stem and a base.
            c.fill(Polygon{{{36.f, 28.f}, {84.f, 28.f}, {78.f, 58.f}, {60.f, 70.f}, {42.f, 58.f}}, 5.f}, col);
            c.stroke(Circle{{36.f, 42.f}, 11.f}, 6.f, col);
            c.stroke(Circle{{84.f, 42.f}, 11.f}, 6.f, col);
            c.fill(Capsule{{60.f, 68.f}, {60.f, 84.f}, 6.f}, col);
            c.fill(Capsule{{44.f, 90.f}, {76.f, 90.f}, 6.f}, col);
            break;
        case Icon::Shake:
        case Icon::ShakeOff:
            // A screen with the motion lines of a shake on both sides.
            c.stroke(RoundRect{40.f, 26.f, 80.f, 94.f, 8.f}, 7.f, col);
            c.fill(Capsule{{24.f, 44.f}, {18.f, 60.f}, 4.f}, col);
            c.fill(Capsule{{18.f, 60.f}, {24.f, 76.f}, 4.f}, col);
            c.fill(Capsule{{96.f, 44.f}, {102.f, 60.f}, 4.f}, col);
            c.fill(Capsule{{102.f, 60.f}, {96.f, 76.f}, 4.f}, col);
            if (icon == Icon::ShakeOff) slash(c, col);
            break;
        case Icon::Erase:
            // A waste bin: its lid with a handle, and the ribbed can.
            c.fill(Capsule{{30.f, 34.f}, {90.f, 34.f}, 5.f}, col);
            c.fill(RoundRect{50.f, 22.f, 70.f, 32.f, 3.f}, col);
            c.fill(
                cut(Polygon{{{36.f, 44.f}, {84.f, 44.f}, {79.f, 98.f}, {41.f, 98.f}}, 5.f},
                    unite(RoundRect{49.f, 54.f, 54.f, 88.f, 2.5f}, RoundRect{66.f, 54.f, 71.f, 88.f, 2.5f})),
                col);
            break;
        case Icon::Lock:
            // A padlock: the shackle over a rounded body with its keyhole.
            c.fill(Arc{{60.f, 50.f}, 20.f, 9.f, kPi, 2.f * kPi}, col);
            // The legs are centred on x = 40 and 80, where the half ring ends, and run 4 units
            // into the body so that no seam shows.
            c.fill(RoundRect{36.f, 48.f, 44.f, 62.f, 2.f}, col);
            c.fill(RoundRect{76.f, 48.f, 84.f, 62.f, 2.f}, col);
            c.fill(cut(RoundRect{28.f, 58.f, 92.f, 102.f, 10.f},
                       unite(Circle{{60.f, 75.f}, 7.f}, RoundRect{57.f, 76.f, 63.f, 90.f, 2.f})),
                   col);
            break;
        case Icon::Export:
        case Icon::Import:
            trayArrow(c, col, icon == Icon::Export);
            break;
        case Icon::Coins:
            break;  // drawn in colour, below
    }
}

// A stack of coins with a front coin, in the coin's own gold.
void coinStack(Canvas& c, bool shadowOnly) {
    const Color gold = hex(0xFFC83D);
    const Color edge = hex(0xD98A1E);
    for (int i = 0; i < 3; ++i) {
        // Built from the bottom up, at y = 92, 78 and 64, so each coin overlaps the one under it.
        const float y = 92.f - static_cast<float>(i) * 14.f;
        const Ellipse side{{44.f, y + 4.f}, 30.f, 11.f};
        const Ellipse face{{44.f, y}, 30.f, 11.f};
        if (shadowOnly) {
            // The same colour as `dark` in iconSprite, which is not passed in here: change both
            // together.
            c.fill(unite(side, face), hex(0x1A1040));
            continue;
        }
        inked(c, unite(side, face), Paint::solid(edge), ink(gold), 3.f);
        inked(c, face, vertical(y - 11.f, y + 11.f, hex(0xFFE27A), gold), ink(gold), 3.f);
    }
    if (shadowOnly) {
        c.fill(Circle{{78.f, 58.f}, 30.f}, hex(0x1A1040));
        return;
    }
    c.save();
    c.translate(48.f, 28.f);
    // Brings a coin of size 110 down to 60 units, so from (48, 28) its middle falls on (78, 58),
    // matching the circle of radius 30 in the shadow.
    c.scale(60.f / 110.f);
    drawCoin(c, 110.f);
    c.restore();
}

}  // namespace

SpriteRef iconSprite(Icon icon, float scale) {
    // Indexed by the icon's value, so the names must follow the order of the enum. The assert
    // compares only the count, and relies on Import being the last value.
    static const char* const kNames[] = {
        "iconSkins",   "iconLanguage", "iconHelp",  "iconSound", "iconSoundOff", "iconMusic", "iconMusicOff",
        "iconRestart", "iconVideo",    "iconCoins", "iconBack",  "iconClose",    "iconPlay",  "iconTrophy",
        "iconShake",   "iconShakeOff", "iconErase", "iconLock",  "iconExport",   "iconImport"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(Icon::Import) + 1, "a name for every icon");
    const int n = static_cast<int>(kSize);
    Canvas c(n, n, scale);
    Canvas shade(n, n, scale);
    const Color dark = hex(0x1A1040);
    if (icon == Icon::Coins) {
        coinStack(shade, true);
    } else {
        glyph(shade, icon, dark);
    }
    // The shadow is a soft, darker copy below the glyph.
    shade.blur(2);
    // Goes onto the canvas before the glyph, so the shadow stays beneath the white shapes.
    c.composite(shade, 0, 4, 0.35f);
    if (icon == Icon::Coins) {
        coinStack(c, false);
    } else {
        glyph(c, icon, kWhite);
    }
    return c.toSprite(kNames[static_cast<int>(icon)]);
}

}  // namespace mw::art
