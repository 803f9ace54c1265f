// The climbing creature and its 32 skins: a round body with big eyes and a small smile, each skin
// its own body colour, pattern and accessory. Drawn in a 192 x 192 box (one world unit).
#include <array>
#include <utility>

#include "scenes/art/art_parts.h"

namespace mw::art {

namespace {

// Gradient and Galaxy also steer bodyPaint, where the second colour becomes the lower end of the
// body's gradient. Craters does so too, and adds a glow in drawCreature.
enum class Pattern {
    None,
    Stripes,
    Columns,
    Diagonal,
    Dots,
    Spots,
    Gradient,
    Belly,
    TwoTone,
    Craters,
    Galaxy
};

// An extra can be painted in two passes: drawExtraBehind before the body and drawExtraFront after
// the face. Horns and ears belong to the first pass alone, Halo uses both, and the other
// accessories use the second. A new value needs a case in at least one of them, since their
// default branches draw nothing and give no warning.
enum class Extra {
    None,
    Cap,
    Bow,
    Antenna,
    Glasses,
    Crown,
    Horns,
    Headphones,
    Sprout,
    WizardHat,
    Flower,
    TopHat,
    PartyHat,
    Propeller,
    BearEars,
    CatEars,
    Halo,
    Sunglasses,
    BunnyEars,
    Beanie,
    Bowtie,
    StarClip,
    Scarf,
    EyePatch,
    ChefHat,
    Leaf,
};

// One row of the skin table. Colours are plain 0xRRGGBB numbers, turned into Color by hex() when
// drawn.
struct Look {
    std::uint32_t body;    // body colour
    std::uint32_t second;  // pattern colour
    Pattern pattern;
    Extra extra;
    // The accessory's main colour, except for cat and bunny ears, which take the body colour and
    // use this one for the inner ear. It is not used when extra is None.
    std::uint32_t extraColor;
};

// Skin 0 is the one every player starts with; 23 is the moon reward.
constexpr std::array<Look, kSkinCount> kLooks{{
    {0xFF8FB1, 0xFFFFFF, Pattern::Belly, Extra::None, 0},                 // 0 bubblegum
    {0x8FD657, 0xD8F5A2, Pattern::Belly, Extra::Antenna, 0xFF6B8A},       // 1 sprout green
    {0x5DB8FF, 0xFFFFFF, Pattern::Stripes, Extra::Cap, 0xFF5A4F},         // 2 sailor
    {0xFFA64D, 0xFFE0B0, Pattern::Dots, Extra::Bow, 0xFF5FA2},            // 3 tangerine
    {0xB58BFF, 0xFF9BD2, Pattern::Gradient, Extra::Crown, 0xFFCF4A},      // 4 royal
    {0x5FD8B0, 0x3AAE8C, Pattern::Spots, Extra::Glasses, 0x3D3A8C},       // 5 mint
    {0xF2545B, 0xFFB3A7, Pattern::Belly, Extra::Horns, 0xFFE9A8},         // 6 imp
    {0x2EC4C9, 0x1E8FA8, Pattern::Stripes, Extra::Headphones, 0xFF7A5C},  // 7 teal beat
    {0xFFE066, 0xFFF4BF, Pattern::None, Extra::Sprout, 0x5CC35A},         // 8 lemon
    {0x3A4A9F, 0xFFFFFF, Pattern::Dots, Extra::WizardHat, 0x6B4CC2},      // 9 wizard
    {0xFFB4A2, 0xFF7FA0, Pattern::Gradient, Extra::Flower, 0xFFFFFF},     // 10 peach
    {0x4CAF6A, 0x3A8F55, Pattern::Diagonal, Extra::TopHat, 0x2E2A40},     // 11 gentleman
    {0xFF7E67, 0xFFD36E, Pattern::Dots, Extra::PartyHat, 0x59C3FF},       // 12 party
    {0x45D6F0, 0xB6F3FF, Pattern::Belly, Extra::Propeller, 0xFF5A5A},     // 13 flyer
    {0xB07A4F, 0xE8C39E, Pattern::Belly, Extra::BearEars, 0x8A5A36},      // 14 bear
    {0xFFF0C8, 0xFFE2A0, Pattern::None, Extra::Halo, 0xFFC83D},           // 15 angel
    {0x3E3A4F, 0x57526E, Pattern::Spots, Extra::Sunglasses, 0x1B1828},    // 16 cool
    {0xE35DD3, 0xFFB0F0, Pattern::Stripes, Extra::BunnyEars, 0xFFC9E9},   // 17 bunny
    {0x9BC53D, 0xFFFFFF, Pattern::Dots, Extra::Beanie, 0xE9566B},         // 18 winter
    {0x4F7CFF, 0xBFD0FF, Pattern::TwoTone, Extra::Bowtie, 0xFF4F6D},      // 19 dapper
    {0xFFB830, 0xE07A10, Pattern::Columns, Extra::StarClip, 0x7B5CFF},    // 20 amber
    {0xA8DCFF, 0xFFFFFF, Pattern::Gradient, Extra::Scarf, 0xFF6F61},      // 21 frosty
    {0xEE3B3B, 0x2B2142, Pattern::Dots, Extra::Antenna, 0x2B2142},        // 22 ladybug
    {0xDCE2EC, 0xA9B3C6, Pattern::Craters, Extra::None, 0},               // 23 moon
    {0xFF8A1F, 0xD9620A, Pattern::Columns, Extra::Leaf, 0x4DAA3F},        // 24 pumpkin
    {0xFF6F9C, 0xFFD3E2, Pattern::Belly, Extra::Bow, 0xFFFFFF},           // 25 rose
    {0x2F8F5B, 0x52B37A, Pattern::Spots, Extra::EyePatch, 0x2B2142},      // 26 pirate
    {0x8E7CF0, 0xCFC4FF, Pattern::Gradient, Extra::ChefHat, 0xFFFFFF},    // 27 chef
    {0x1FC7B6, 0xFFFFFF, Pattern::Dots, Extra::Crown, 0xFFCF4A},          // 28 lagoon king
    {0x9AA6B8, 0x6E7A8E, Pattern::Stripes, Extra::Antenna, 0xFF3D5A},     // 29 robot
    {0x5B2A86, 0xE255A1, Pattern::Galaxy, Extra::Halo, 0xBFEFFF},         // 30 galaxy
    {0xD7F05A, 0x9CC431, Pattern::Spots, Extra::Cap, 0x3F7BFF},           // 31 lime
}};

constexpr Color kDark = hex(0x2B2142);
// Spans x 28 to 164 and y 34 to 170. Clipping, shading and outline follow this circle, but
// bodyPaint repeats 34 and 170 as literals and the accessories are placed by hand, so resizing the
// body means adjusting those as well.
constexpr Circle kBody{{96.f, 102.f}, 68.f};
// The eyes lie 21 units to either side of the body's middle. Glasses and the eye patch are placed
// from the same two points, so they move along with the eyes.
constexpr Vec2 kEyeL{75.f, 96.f}, kEyeR{117.f, 96.f};

// ---- body -----------------------------------------------------------------------------------

template <class S>
void onBody(Canvas& c, const S& shape, Color col, float soft = 0.f) {
    // Cutting every pattern to the body lets shapes be laid out carelessly past the edge without
    // colouring the background or the limbs.
    c.fill(clip(shape, kBody), col, soft);
}

// Must run after the body fill, which would cover it, and before the shading and the outline,
// which are meant to lie over the pattern.
void drawPattern(Canvas& c, const Look& look) {
    const Color second = hex(look.second);
    const Color base = hex(look.body);
    switch (look.pattern) {
        case Pattern::None:
        // Nothing is painted on top here: bodyPaint has already put the second colour into the
        // fill itself.
        case Pattern::Gradient:
            break;
        case Pattern::Stripes:
            onBody(c, Stripes{{0.f, 1.f}, 30.f, 12.f, 4.f}, withAlpha(second, 0.85f));
            break;
        case Pattern::Columns:
            // Soft ribs, like a pumpkin or an amber drop.
            for (float x : {58.f, 96.f, 134.f})
                onBody(c, Ellipse{{x, 102.f}, 9.f, 70.f}, withAlpha(second, 0.55f), 4.f);
            break;
        case Pattern::Diagonal:
            // The direction is a unit vector at 45 degrees (0.7071 squared twice gives 1).
            onBody(c, Stripes{{0.7071f, 0.7071f}, 34.f, 12.f, 0.f}, withAlpha(second, 0.9f));
            break;
        case Pattern::Dots:
            onBody(c, Dots{30.f, 6.5f, {96.f, 102.f}, true}, withAlpha(second, 0.9f));
            break;
        case Pattern::Spots: {
            // Some spots overhang on purpose. The one at (48, 140) is about 61 units from the
            // body's middle, so with its radius of 15 it reaches 76, and onBody trims it at 68.
            const Puff spots{{{{58.f, 60.f}, 13.f},
                              {{140.f, 80.f}, 10.f},
                              {{48.f, 140.f}, 15.f},
                              {{128.f, 150.f}, 12.f},
                              {{100.f, 44.f}, 7.f},
                              {{150.f, 124.f}, 7.f}},
                             0.f};
            onBody(c, spots, second);
            break;
        }
        case Pattern::Belly:
            // The ellipse reaches down to 142 + 34 = 176, past the body's lowest point at 170, so
            // the clip makes the belly patch end along the body's own curve.
            onBody(c, Ellipse{{96.f, 142.f}, 44.f, 34.f}, lighter(second, 0.15f));
            break;
        case Pattern::TwoTone:
            // Only the top of this large circle meets the body. It starts at 236 - 120 = 116 in
            // the middle and falls away to the sides, which gives the lower colour a gently arched
            // border.
            onBody(c, Circle{{96.f, 236.f}, 120.f}, second);
            break;
        case Pattern::Craters: {
            const std::array<Circle, 6> craters{{{{56.f, 62.f}, 11.f},
                                                 {{136.f, 70.f}, 8.f},
                                                 {{46.f, 132.f}, 13.f},
                                                 {{142.f, 138.f}, 12.f},
                                                 {{100.f, 154.f}, 8.f},
                                                 {{112.f, 48.f}, 6.f}}};
            for (const Circle& k : craters) {
                // A pale rim below and a shaded bowl above it read as a dent in the surface.
                onBody(c, move(k, 1.5f, 2.f), lighter(base, 0.6f));
                // Covers all of the rim circle except the sliver that sticks out at the lower
                // right, so the rim has to be drawn first.
                onBody(c, k, second);
                // Taking a copy moved by (3, 4) out of the crater leaves a crescent at its upper
                // left, 5 units wide at most. That is the side opposite the pale rim, which is
                // what makes the light direction agree.
                onBody(c, clip(k, cut(k, move(k, 3.f, 4.f))), darker(second, 0.2f));
            }
            break;
        }
        case Pattern::Galaxy: {
            const std::array<Vec2, 9> twinkles{{{60.f, 60.f},
                                                {128.f, 56.f},
                                                {44.f, 118.f},
                                                {150.f, 110.f},
                                                {96.f, 150.f},
                                                {70.f, 146.f},
                                                {134.f, 144.f},
                                                {100.f, 46.f},
                                                {38.f, 88.f}}};
            int i = 0;
            for (const Vec2 p : twinkles) {
                // Every third star is large: indices 0, 3 and 6 get radius 6 and the other six get
                // 3.5. The inner radius follows at 0.4 of the outer, so both sizes keep the same
                // shape.
                const float r = i % 3 == 0 ? 6.f : 3.5f;
                onBody(c, star(p, r, r * 0.4f, 4, 0.f), withAlpha(kWhite, 0.9f));
                ++i;
            }
            break;
        }
    }
}

// Chooses the fill under the pattern. The vertical gradients run from y 34 to 170, the exact top
// and bottom of kBody, so both end colours are reached right at the body's edge.
Paint bodyPaint(const Look& look) {
    const Color base = hex(look.body);
    if (look.pattern == Pattern::Gradient || look.pattern == Pattern::Galaxy)
        return vertical(34.f, 170.f, lighter(base, 0.12f), hex(look.second));
    // The light is centred 16 units left of and 26 above the body's middle, on the same side as
    // the sheen in drawCreature. The colour at the 0.8 stop repeats the moon's body colour from
    // the table, so the two have to be changed together.
    if (look.pattern == Pattern::Craters)
        return Paint::radial({80.f, 76.f}, 100.f, hex(0xFFFFFF), hex(look.body)).stop(0.8f, hex(0xDCE2EC));
    // Patterns without a colour blend of their own get a mild light-to-dark run of the body
    // colour, which makes the flat circle look round.
    return vertical(34.f, 170.f, lighter(base, 0.2f), darker(base, 0.1f));
}

// ---- accessories ------------------------------------------------------------------------------

template <class S>
void part(Canvas& c, const S& shape, Color col) {
    // The gradient is stretched over the shape's own bounds, so a tiny ball gets the same range of
    // light and dark as a large hat. The outline is derived from the fill colour, which keeps
    // every accessory in one style.
    inked(c, shape, vertical(shape.bounds().y0, shape.bounds().y1, lighter(col, 0.25f), darker(col, 0.08f)),
          ink(col), 3.5f);
}

// The ellipse is turned about its own centre, so p stays the middle of the highlight whatever the
// angle.
void shine(Canvas& c, Vec2 p, float rx, float ry, float angle = -0.5f) {
    c.fill(turn(Ellipse{p, rx, ry}, p, angle), withAlpha(kWhite, 0.55f), 1.f);
}

// Parts that sit behind the body (ears, horns).
void drawExtraBehind(Canvas& c, const Look& look) {
    // This pass comes before the limbs and the body, so the lower ends of ears and horns may run
    // into the body's area and are covered there.
    const Color col = hex(look.extraColor);
    const Color body = hex(look.body);
    switch (look.extra) {
        case Extra::Horns:
            for (float side : {-1.f, 1.f}) {
                c.save();
                // With the origin on the picture's middle line, one set of points serves both
                // sides: the horn tip at -52 lands at 96 - 52 = 44 on the left and, mirrored, at
                // 148 on the right.
                c.translate(96.f, 0.f);
                if (side > 0.f) c.mirrorX();
                part(c, Polygon{{{-48.f, 56.f}, {-52.f, 14.f}, {-22.f, 44.f}}, 4.f}, col);
                // Undoes the shift and the mirroring; otherwise the second round and all later
                // drawing would start from a moved canvas.
                c.restore();
            }
            break;
        case Extra::BearEars:
            // Circles are symmetric, so the two centres at 96 - 50 and 96 + 50 are enough and no
            // mirroring is needed.
            for (float x : {46.f, 146.f}) {
                part(c, Circle{{x, 50.f}, 20.f}, col);
                // The inner ear is a pale tint of the body colour, not of the ear's colour.
                c.fill(Circle{{x, 51.f}, 10.f}, lighter(body, 0.45f));
            }
            break;
        case Extra::CatEars:
        case Extra::BunnyEars:
            for (float side : {-1.f, 1.f}) {
                c.save();
                c.translate(96.f, 0.f);
                if (side > 0.f) c.mirrorX();
                if (look.extra == Extra::CatEars) {
                    // The ear takes the body colour so that it looks like part of the creature;
                    // the accessory colour goes to the inner ear.
                    part(c, Polygon{{{-56.f, 60.f}, {-50.f, 14.f}, {-16.f, 40.f}}, 5.f}, body);
                    c.fill(Polygon{{{-46.f, 50.f}, {-44.f, 26.f}, {-26.f, 40.f}}, 2.f}, col);
                } else {
                    const Vec2 e{-24.f, 28.f};
                    part(c, turn(Ellipse{e, 14.f, 27.f}, e, -0.22f), body);
                    // Turned about e, the outer ear's centre, although its own centre lies 4 units
                    // lower. Sharing the pivot keeps the inner ear lined up with the outer one.
                    c.fill(turn(Ellipse{{-24.f, 32.f}, 7.f, 19.f}, e, -0.22f), col);
                }
                c.restore();
            }
            break;
        case Extra::Halo:
            // Only the glow of the ring. The solid ring is painted by drawExtraFront from the same
            // ellipse and width, so the two have to be changed together.
            c.shadow(outline(Ellipse{{96.f, 20.f}, 40.f, 10.f}, 7.f), 0.f, 0.f, 6.f, withAlpha(col, 0.8f));
            break;
        default:
            break;
    }
}

void drawCap(Canvas& c, Color col) {
    // A circle from which only the part above y 58 is kept, so the dome runs from 66 - 56 = 10
    // down to a straight lower edge.
    const auto dome = clip(Circle{{96.f, 66.f}, 56.f}, RoundRect{0.f, 0.f, 192.f, 58.f, 0.f});
    const Ellipse brim{{142.f, 57.f}, 38.f, 9.f};
    // The brim goes first so that the dome covers its left end, which starts at 142 - 38 = 104,
    // well inside the dome.
    part(c, brim, darker(col, 0.15f));
    part(c, dome, col);
    // The seams are cut to a dome shrunk by 3 units, which keeps them off the dome's outline.
    c.fill(clip(Stripes{{1.f, 0.f}, 36.f, 4.f, 18.f}, grow(dome, -3.f)), withAlpha(darker(col, 0.2f), 0.5f));
    part(c, Circle{{96.f, 12.f}, 6.f}, col);
    shine(c, {74.f, 28.f}, 12.f, 6.f);
}

// The bow is laid out around the origin and then moved and turned as a whole. That lets the tilted
// bow on the head and the level bow tie share one drawing.
void drawBow(Canvas& c, Color col, Vec2 at, float angle) {
    c.save();
    c.translate(at.x, at.y);
    c.rotate(angle);
    part(c, Polygon{{{0.f, 0.f}, {-30.f, -18.f}, {-30.f, 18.f}}, 6.f}, col);
    part(c, Polygon{{{0.f, 0.f}, {30.f, -18.f}, {30.f, 18.f}}, 6.f}, col);
    // Both loops taper to a point at the origin; the knot comes after them to hide where they
    // meet.
    part(c, Circle{{0.f, 0.f}, 9.f}, darker(col, 0.1f));
    shine(c, {-22.f, -10.f}, 7.f, 3.5f);
    shine(c, {18.f, -12.f}, 7.f, 3.5f, 0.4f);
    c.restore();
}

void drawAntenna(Canvas& c, Color col, Color stalk) {
    // The stalk starts at y 38, just inside the body whose top is at 34, so no gap shows. The ball
    // is drawn next and hides the stalk's upper end.
    part(c, Capsule{{96.f, 38.f}, {106.f, 14.f}, 3.f}, stalk);
    part(c, Circle{{107.f, 12.f}, 10.f}, col);
    c.fill(Circle{{104.f, 8.f}, 3.5f}, withAlpha(kWhite, 0.8f));
}

void drawCrown(Canvas& c, Color col) {
    const Polygon crown{
        {{60.f, 50.f}, {56.f, 14.f}, {76.f, 32.f}, {96.f, 6.f}, {116.f, 32.f}, {136.f, 14.f}, {132.f, 50.f}},
        3.f};
    // Not drawn with part() because the crown takes a stronger light-to-dark run, for a metallic
    // look.
    inked(c, crown, vertical(6.f, 50.f, lighter(col, 0.35f), darker(col, 0.15f)), ink(col), 3.5f);
    // The band is clipped by the crown, so the plain rectangle from x 50 to 142 ends along the
    // crown's slanted sides.
    c.fill(clip(RoundRect{50.f, 38.f, 142.f, 50.f, 0.f}, crown), darker(col, 0.12f));
    // The u suffix gives every pair the same unsigned type. The braced list needs a single element
    // type, and the value goes straight into hex().
    for (const auto& [p, g] : {std::pair{Vec2{78.f, 44.f}, 0xFF4F7Bu}, std::pair{Vec2{96.f, 44.f}, 0x4FC3FFu},
                               std::pair{Vec2{114.f, 44.f}, 0x5FE08Au}}) {
        part(c, Circle{p, 4.5f}, hex(g));
    }
    // These repeat three of the crown's corner points, so a moved spike needs its ball moved too.
    for (const Vec2 tip : {Vec2{56.f, 14.f}, Vec2{96.f, 6.f}, Vec2{136.f, 14.f}})
        part(c, Circle{tip, 4.f}, col);
}

void drawHeadphones(Canvas& c, Color col) {
    // Angles between pi and 2 pi lie above the centre because y grows downward. The 0.45 taken off
    // each end stops the band short of the body's widest line, and radius 76 keeps it 8 units
    // clear of the body.
    part(c, Arc{{96.f, 102.f}, 76.f, 9.f, kPi + 0.45f, 2.f * kPi - 0.45f}, darker(col, 0.25f));
    for (float side : {-1.f, 1.f}) {
        // The cups are centred at x 24 and 168, 4 units outside the body's edge on each side, so
        // each one straddles the outline.
        const float x = 96.f + side * 72.f;
        part(c, RoundRect{x - 13.f, 82.f, x + 13.f, 130.f, 11.f}, col);
        c.fill(RoundRect{x - 5.f, 90.f, x + 5.f, 122.f, 5.f}, withAlpha(kWhite, 0.35f));
    }
}

void drawSprout(Canvas& c, Color col) {
    part(c, Capsule{{96.f, 38.f}, {97.f, 18.f}, 2.5f}, darker(col, 0.1f));
    const Vec2 l{82.f, 16.f}, r{111.f, 12.f};
    // Each leaf turns about its own centre, by opposite angles, so the pair fans out from the
    // stem.
    part(c, turn(Ellipse{l, 15.f, 7.5f}, l, 0.45f), col);
    part(c, turn(Ellipse{r, 15.f, 7.5f}, r, -0.45f), col);
    // A capsule of radius 0 is a bare line segment, so stroking it gives a simple vein 2 units
    // thick.
    c.stroke(Capsule{{74.f, 12.f}, {94.f, 20.f}, 0.f}, 2.f, darker(col, 0.25f));
}

void drawWizardHat(Canvas& c, Color col) {
    const Polygon cone{{{56.f, 50.f}, {136.f, 50.f}, {118.f, 4.f}}, 4.f};
    part(c, cone, col);
    // Drawn after the cone so that the brim's front covers the cone's straight base at y 50.
    part(c, Ellipse{{96.f, 50.f}, 58.f, 10.f}, darker(col, 0.1f));
    c.fill(star({100.f, 30.f}, 8.f, 3.5f, 5), hex(0xFFDF6B));
    c.fill(star({122.f, 40.f}, 5.f, 2.2f, 5), hex(0xFFDF6B));
    c.fill(Circle{{86.f, 42.f}, 2.5f}, hex(0xFFDF6B));
}

void drawFlower(Canvas& c, Color col, Vec2 at) {
    for (int i = 0; i < 5; ++i) {
        // Starts at -pi/2, which is straight up with y growing downward, and goes on in steps of
        // 72 degrees. For a flower at (134, 44) the first petal is centred at (134, 32).
        const float a = -kPi / 2.f + 2.f * kPi * static_cast<float>(i) / 5.f;
        part(c, Circle{{at.x + std::cos(a) * 12.f, at.y + std::sin(a) * 12.f}, 10.f}, col);
    }
    // Last, so that it covers the place in the middle where the five petals overlap.
    part(c, Circle{at, 8.f}, hex(0xFFD54A));
}

void drawTopHat(Canvas& c, Color col, Color band) {
    part(c, Ellipse{{96.f, 46.f}, 52.f, 9.f}, col);
    part(c, RoundRect{66.f, 4.f, 126.f, 46.f, 6.f}, col);
    // The band is 1.5 units narrower than the hat on each side, so that the hat's outline still
    // shows beside it.
    c.fill(RoundRect{67.5f, 30.f, 124.5f, 40.f, 0.f}, band);
    shine(c, {78.f, 16.f}, 4.f, 9.f, 0.f);
}

void drawPartyHat(Canvas& c, Color col, Color stripe) {
    c.save();
    // The origin is the middle of the cone's base, so the tilt turns the hat about the point where
    // it sits on the head.
    c.translate(100.f, 46.f);
    c.rotate(0.22f);
    const Polygon cone{{{-28.f, 0.f}, {28.f, 0.f}, {0.f, -40.f}}, 3.f};
    part(c, cone, col);
    c.fill(clip(Stripes{{0.6f, 0.8f}, 16.f, 6.f, 0.f}, grow(cone, -2.f)), stripe);
    part(c, Circle{{0.f, -42.f}, 7.f}, hex(0xFFFFFF));
    c.restore();
}

void drawPropeller(Canvas& c, Color col) {
    const auto dome = clip(Circle{{96.f, 68.f}, 54.f}, RoundRect{0.f, 0.f, 192.f, 56.f, 0.f});
    part(c, dome, col);
    // Panels in two colours, like a beach ball.
    c.fill(clip(Stripes{{1.f, 0.f}, 40.f, 20.f, 10.f}, grow(dome, -2.f)), hex(0xFFD54A));
    // Outlines the dome once more, so that the line lies on top of the yellow panels.
    c.stroke(dome, 3.5f, ink(col));
    part(c, Capsule{{96.f, 20.f}, {96.f, 10.f}, 2.5f}, hex(0x8A8FA8));
    part(c, Ellipse{{78.f, 9.f}, 17.f, 4.5f}, hex(0x4FC3FF));
    part(c, Ellipse{{114.f, 9.f}, 17.f, 4.5f}, hex(0x4FC3FF));
    // The blades end at x 95 and 97; the hub spans 92 to 100, so drawn last it closes the gap and
    // covers the rod's tip.
    part(c, Circle{{96.f, 9.f}, 4.f}, hex(0xFF5A5A));
}

// The dark form has filled lenses and relies on drawFace leaving the eyes out. The clear form only
// tints the eyes already painted, so it must come after the face.
void drawGlasses(Canvas& c, Color col, bool dark) {
    for (const Vec2 e : {kEyeL, kEyeR}) {
        if (dark) {
            const RoundRect lens{e.x - 22.f, e.y - 14.f, e.x + 22.f, e.y + 14.f, 12.f};
            inked(c, lens, vertical(e.y - 14.f, e.y + 14.f, hex(0x4A3F6B), col), hex(0x14101E), 4.f);
            c.fill(Capsule{{e.x - 12.f, e.y - 5.f}, {e.x - 4.f, e.y - 8.f}, 2.5f}, withAlpha(kWhite, 0.6f));
        } else {
            c.fill(Circle{e, 22.f}, withAlpha(hex(0xBFE6FF), 0.25f));
            part(c, Arc{e, 22.f, 6.f}, col);
        }
    }
    // The bridge's ends come from the eye positions (x 95 to 97), but its height of 92 is fixed
    // and would not follow eyes moved up or down.
    part(c, Capsule{{kEyeL.x + 20.f, 92.f}, {kEyeR.x - 20.f, 92.f}, 2.5f}, col);
}

void drawBeanie(Canvas& c, Color col) {
    const auto dome = clip(Circle{{96.f, 74.f}, 60.f}, RoundRect{0.f, 0.f, 192.f, 62.f, 0.f});
    part(c, dome, col);
    c.fill(clip(Stripes{{1.f, 0.f}, 14.f, 4.f, 0.f}, grow(dome, -2.f)), withAlpha(darker(col, 0.2f), 0.4f));
    // The folded band spans y 50 to 70 and hides the dome's straight cut at 62.
    part(c, RoundRect{36.f, 50.f, 156.f, 70.f, 10.f}, lighter(col, 0.1f));
    part(c, Circle{{96.f, 14.f}, 12.f}, hex(0xFFFFFF));
}

void drawBowtie(Canvas& c, Color col) {
    drawBow(c, col, {96.f, 148.f}, 0.f);
}

void drawScarf(Canvas& c, Color col) {
    // Clipping to a body grown by 4 units makes the scarf follow the round shape while standing
    // out a little from it, as thick cloth would.
    const auto wrap = clip(RoundRect{10.f, 130.f, 182.f, 150.f, 10.f}, grow(kBody, 4.f));
    const auto tail = turn(RoundRect{116.f, 136.f, 136.f, 180.f, 7.f}, {126.f, 140.f}, -0.2f);
    // The tail comes before the wrap, which then covers its upper end, so it seems to hang out
    // from underneath.
    part(c, tail, darker(col, 0.08f));
    part(c, wrap, col);
    c.fill(clip(Stripes{{1.f, 0.f}, 22.f, 7.f, 0.f}, grow(wrap, -2.f)), withAlpha(kWhite, 0.75f));
    c.fill(clip(Stripes{{0.f, 1.f}, 12.f, 4.f, 0.f}, grow(tail, -2.f)), withAlpha(kWhite, 0.75f));
}

void drawEyePatch(Canvas& c, Color col) {
    // The strap's line passes x 117 at about y 96, the centre of the right eye, so it appears to
    // run behind the patch that is drawn next.
    c.fill(clip(Capsule{{40.f, 58.f}, {170.f, 122.f}, 3.f}, grow(kBody, 1.f)), col);
    part(c, Ellipse{{kEyeR.x, kEyeR.y + 2.f}, 20.f, 18.f}, col);
    c.fill(star({kEyeR.x, kEyeR.y + 2.f}, 6.f, 2.5f, 5), withAlpha(kWhite, 0.8f));
}

void drawChefHat(Canvas& c, Color col) {
    const Puff top{{{{73.f, 26.f}, 17.f}, {{96.f, 20.f}, 19.f}, {{119.f, 26.f}, 17.f}}, 6.f};
    part(c, top, col);
    // Covers the lower halves of the three puffs, so the band has to follow them.
    part(c, RoundRect{68.f, 30.f, 124.f, 50.f, 6.f}, col);
    c.stroke(Capsule{{82.f, 34.f}, {82.f, 44.f}, 0.f}, 2.f, hex(0xD8DCEB));
    c.stroke(Capsule{{96.f, 34.f}, {96.f, 44.f}, 0.f}, 2.f, hex(0xD8DCEB));
    c.stroke(Capsule{{110.f, 34.f}, {110.f, 44.f}, 0.f}, 2.f, hex(0xD8DCEB));
}

void drawLeaf(Canvas& c, Color col) {
    part(c, RoundRect{91.f, 22.f, 101.f, 42.f, 4.f}, hex(0x7A5230));
    const Vec2 l{116.f, 26.f};
    part(c, turn(Ellipse{l, 17.f, 8.f}, l, -0.35f), col);
    c.stroke(Capsule{{102.f, 30.f}, {128.f, 22.f}, 0.f}, 2.f, darker(col, 0.3f));
}

// Parts over the body and face.
void drawExtraFront(Canvas& c, const Look& look) {
    // Runs last of all, so hats and glasses lie over the outline and the face.
    const Color col = hex(look.extraColor);
    switch (look.extra) {
        case Extra::Cap:
            drawCap(c, col);
            break;
        case Extra::Bow:
            drawBow(c, col, {136.f, 42.f}, 0.35f);
            break;
        case Extra::Antenna:
            drawAntenna(c, col, darker(hex(look.body), 0.2f));
            break;
        case Extra::Glasses:
            drawGlasses(c, col, false);
            break;
        case Extra::Crown:
            drawCrown(c, col);
            break;
        case Extra::Headphones:
            drawHeadphones(c, col);
            break;
        case Extra::Sprout:
            drawSprout(c, col);
            break;
        case Extra::WizardHat:
            drawWizardHat(c, col);
            break;
        case Extra::Flower:
            drawFlower(c, col, {134.f, 44.f});
            break;
        case Extra::TopHat:
            drawTopHat(c, col, hex(0xFF5A6E));
            break;
        case Extra::PartyHat:
            drawPartyHat(c, col, hex(0xFFFFFF));
            break;
        case Extra::Propeller:
            drawPropeller(c, col);
            break;
        case Extra::Halo:
            part(c, outline(Ellipse{{96.f, 20.f}, 40.f, 10.f}, 7.f), col);
            break;
        case Extra::Sunglasses:
            drawGlasses(c, col, true);
            break;
        case Extra::Beanie:
            drawBeanie(c, col);
            break;
        case Extra::Bowtie:
            drawBowtie(c, col);
            break;
        case Extra::StarClip:
            part(c, star({136.f, 44.f}, 20.f, 9.f, 5, -kPi / 2.f, 2.f), col);
            break;
        case Extra::Scarf:
            drawScarf(c, col);
            break;
        case Extra::EyePatch:
            drawEyePatch(c, col);
            break;
        case Extra::ChefHat:
            drawChefHat(c, col);
            break;
        case Extra::Leaf:
            drawLeaf(c, col);
            break;
        // Reached by None and by the horns and ears, which drawExtraBehind has already finished.
        default:
            break;
    }
}

// ---- face -------------------------------------------------------------------------------------

void drawFace(Canvas& c, const Look& look) {
    const Color line = ink(hex(look.body));
    // The dark lenses stand in for the eyes, so only cheeks and mouth are drawn for that skin.
    const bool hidden = look.extra == Extra::Sunglasses;
    if (!hidden) {
        for (const Vec2 e : {kEyeL, kEyeR}) {
            inked(c, Ellipse{e, 17.f, 20.f}, vertical(e.y - 20.f, e.y + 20.f, kWhite, hex(0xE4E8F4)), line,
                  3.f);
            // Both pupils are shifted by the same amount, down and to the right, so the eyes look
            // in one direction. A shift mirrored per eye would make the creature squint.
            const Vec2 p{e.x + 3.f, e.y + 4.f};
            c.fill(Circle{p, 11.f}, Paint::radial({p.x - 2.f, p.y - 3.f}, 12.f, hex(0x4A3D6E), kDark));
            c.fill(Circle{{p.x - 4.f, p.y - 4.5f}, 4.2f}, kWhite);
            c.fill(Circle{{p.x + 4.f, p.y + 4.f}, 1.8f}, withAlpha(kWhite, 0.85f));
        }
    }
    c.fill(Ellipse{{57.f, 124.f}, 10.f, 6.f}, withAlpha(hex(0xFF4F7B), 0.33f), 2.f);
    c.fill(Ellipse{{135.f, 124.f}, 10.f, 6.f}, withAlpha(hex(0xFF4F7B), 0.33f), 2.f);
    // The angles are centred on pi/2, which points down with y growing downward, so the arc is the
    // bottom of a circle and reads as a smile.
    c.fill(Arc{{96.f, 117.f}, 9.f, 4.5f, 0.22f * kPi, 0.78f * kPi}, kDark);
}

}  // namespace

void drawCreature(Canvas& c, int index) {
    // An index outside the table is brought to the nearest end: -1 draws skin 0 and 40 draws skin
    // 31.
    const Look& look = kLooks[static_cast<std::size_t>(std::clamp(index, 0, kSkinCount - 1))];
    const Color base = hex(look.body);
    const Color line = ink(base);

    if (look.pattern == Pattern::Craters) {
        // The moon skin glows softly.
        c.fill(Circle{kBody.c, kBody.r + 4.f}, withAlpha(hex(0xDDEBFF), 0.9f), 18.f);
    }
    // Painted before the ears, limbs and body, which all have to lie on top of it. The offset of 7
    // drops it below the creature.
    c.shadow(kBody, 0.f, 7.f, 8.f, withAlpha(hex(0x1A1040), 0.28f));
    drawExtraBehind(c, look);

    // Little arms and feet peek out from behind the body.
    const Color limb = darker(base, 0.12f);
    for (float side : {-1.f, 1.f}) {
        // The arm centres at x 30 and 162 are just inside the body's edge, so the body painted
        // afterwards hides the inner half. Multiplying the angle by side mirrors the tilt.
        const Vec2 arm{96.f + side * 66.f, 122.f};
        inked(c, turn(Ellipse{arm, 14.f, 10.f}, arm, side * 0.55f), Paint::solid(limb), line, 4.f);
        const Vec2 foot{96.f + side * 27.f, 168.f};
        inked(c, Ellipse{foot, 19.f, 12.f}, Paint::solid(limb), line, 4.f);
    }

    c.fill(kBody, bodyPaint(look));
    drawPattern(c, look);
    // Shade toward the lower right, a broad sheen toward the upper left.
    c.fill(clip(Circle{kBody.c, kBody.r - 7.f}, cut(kBody, move(kBody, -12.f, -14.f))),
           withAlpha(darker(base, 0.35f), 0.3f), 7.f);
    c.fill(turn(Ellipse{{70.f, 60.f}, 21.f, 11.f}, {70.f, 60.f}, -0.6f), withAlpha(kWhite, 0.5f), 2.5f);
    c.fill(Circle{{100.f, 47.f}, 4.5f}, withAlpha(kWhite, 0.45f), 1.f);
    // The outline follows the fill, pattern and shading so that none of them can eat into it; the
    // face and front accessories may then overlap it.
    c.stroke(kBody, 5.f, line);

    drawFace(c, look);
    drawExtraFront(c, look);
}

// The canvas keeps its natural size in units and scale sets the pixels. The name carries the index
// as passed in, before drawCreature limits it, so callers should stay within the table.
SpriteRef skinSprite(int index, float scale) {
    Canvas c(static_cast<int>(kCreatureSize), static_cast<int>(kCreatureSize), scale);
    drawCreature(c, index);
    return c.toSprite("skin" + std::to_string(index));
}

}  // namespace mw::art
