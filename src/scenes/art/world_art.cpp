// The things of the climb: jumper pads, the super jumper, the coin, the hole bar and its night
// asteroids, the floor, clouds, the backdrop tiles and the moon.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scenes/art/art_parts.h"

namespace mw::art {

namespace {

constexpr Color kShadow = hex(0x1A1040, 0.26f);

// A small deterministic random source, so the art is the same on every start.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : s_(seed) {}
    float next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_ & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float range(float a, float b) { return a + (b - a) * next(); }

private:
    std::uint32_t s_;
};

// A white picture kept as alpha alone: the big backdrop tiles, which the scene tints. Every pixel is
// white, so the edges of what is drawn need no colour bleeding.
class WhiteSheet {
public:
    WhiteSheet(int width, int height)
        : w_(width),
          h_(height),
          alpha_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.f) {}

    float* row(int y) { return &alpha_[static_cast<std::size_t>(y) * w_]; }

    // Lays a small picture's alpha over the sheet, its top-left corner at (x0, y0); rows past the top
    // or bottom wrap around, so the tile repeats without a seam.
    void stamp(const Canvas& c, int x0, int y0) {
        for (int y = 0; y < c.height(); ++y) {
            float* dst = row((((y0 + y) % h_) + h_) % h_);
            for (int x = std::max(0, -x0); x < c.width() && x0 + x < w_; ++x) {
                const float a = c.alpha(x, y);
                float& d = dst[x0 + x];
                d = a + d * (1.f - a);
            }
        }
    }

    // `scale`: the sheet's pixels per unit of the picture's natural size.
    SpriteRef toSprite(std::string name, float scale) const {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        sprite->width = w_;
        sprite->height = h_;
        sprite->scale = scale;
        sprite->rgba.assign(alpha_.size() * 4, 255);
        sprite->edgesFilled = true;  // white all over, clear or not
        for (std::size_t i = 0; i < alpha_.size(); ++i) {
            sprite->rgba[i * 4 + 3] =
                static_cast<std::uint8_t>(std::clamp(alpha_[i], 0.f, 1.f) * 255.f + 0.5f);
        }
        return sprite;
    }

private:
    int w_, h_;
    std::vector<float> alpha_;
};

// A horizontal strip centred on height y, wide enough to cross any picture.
RoundRect across(float y, float height) {
    return {-kFar * 0.5f, y - height * 0.5f, kFar * 0.5f, y + height * 0.5f, 0.f};
}

// A springy coil between two heights.
void drawCoil(Canvas& c, float x, float top, float bottom, float halfWidth) {
    const Color metal = hex(0xA9B2C8);
    const int turns = 3;
    const float step = (bottom - top) / static_cast<float>(turns * 2);
    for (int i = 0; i < turns * 2; ++i) {
        const float y0 = top + step * static_cast<float>(i), y1 = y0 + step;
        const float xa = i % 2 == 0 ? x - halfWidth : x + halfWidth;
        const float xb = i % 2 == 0 ? x + halfWidth : x - halfWidth;
        c.fill(Capsule{{xa, y0}, {xb, y1}, 4.5f}, ink(metal));
        c.fill(Capsule{{xa, y0}, {xb, y1}, 2.5f}, i % 2 == 0 ? metal : lighter(metal, 0.4f));
    }
}

}  // namespace

void drawPad(Canvas& c, float w, float h, Color body) {
    const float top = h * 0.08f, face = h * 0.58f, base = h * 0.74f;
    const float r = face * 0.5f;
    const Color line = ink(body);
    // Ground shadow and the springs that hold the pad up.
    c.fill(Ellipse{{w * 0.5f, h * 0.9f}, w * 0.4f, h * 0.08f}, kShadow, h * 0.06f);
    drawCoil(c, w * 0.27f, base - 4.f, h * 0.92f, w * 0.05f);
    drawCoil(c, w * 0.73f, base - 4.f, h * 0.92f, w * 0.05f);
    // A cushion: a darker side under a lighter top face.
    const RoundRect side{6.f, top + face * 0.3f, w - 6.f, base, r};
    const RoundRect topFace{6.f, top, w - 6.f, top + face, r};
    c.shadow(side, 0.f, 4.f, 5.f, kShadow);
    c.fill(side, vertical(side.y0, side.y1, darker(body, 0.18f), darker(body, 0.32f)));
    c.fill(topFace, vertical(top, top + face, lighter(body, 0.35f), body));
    c.fill(clip(grow(topFace, -2.f), across(top + face * 0.88f, face * 0.18f)),
           withAlpha(darker(body, 0.12f), 0.5f), 2.f);
    c.stroke(unite(side, topFace), 4.f, line);
    // Gloss along the top.
    c.fill(Capsule{{r + 8.f, top + face * 0.28f}, {w * 0.55f, top + face * 0.28f}, face * 0.09f},
           withAlpha(kWhite, 0.7f), 1.f);
    c.fill(Circle{{w * 0.55f + face * 0.32f, top + face * 0.28f}, face * 0.09f}, withAlpha(kWhite, 0.7f),
           1.f);
}

SpriteRef jumperSprite(Color body, const std::string& name, float scale) {
    Canvas c(260, 80, scale);
    drawPad(c, 260.f, 80.f, body);
    return c.toSprite(name);
}

void drawSuperPad(Canvas& c, float w, float h) {
    const Color orange = hex(0xFF7A2F);
    const Color gold = hex(0xFFD23F);
    const float cx = w * 0.5f;
    const float padY = h - 80.f;
    // Speed lines rise from behind the pad.
    for (float side : {-1.f, 1.f}) {
        for (int i = 0; i < 2; ++i) {
            const float x = cx + side * (56.f + 18.f * static_cast<float>(i));
            const float top = 10.f + 9.f * static_cast<float>(i);
            const Capsule line{{x, top}, {x, padY + 12.f}, 4.f};
            inked(c, line, vertical(top, padY + 12.f, kWhite, gold), ink(orange), 2.5f);
        }
    }
    c.save();
    c.translate(0.f, padY);
    drawPad(c, w, 80.f, orange);
    c.restore();
    // Golden chevrons along the face mark it as the strong one.
    const float faceY = padY + 6.f + 80.f * 0.58f * 0.55f;
    for (float x : {46.f, 84.f, w - 84.f, w - 46.f}) {
        c.fill(unite(Capsule{{x - 10.f, faceY + 5.f}, {x, faceY - 5.f}, 3.5f},
                     Capsule{{x, faceY - 5.f}, {x + 10.f, faceY + 5.f}, 3.5f}),
               gold);
    }
    // A bold arrow stands on the pad, pointing up.
    const Polygon arrow{{{cx, 5.f},
                         {cx + 36.f, 40.f},
                         {cx + 15.f, 40.f},
                         {cx + 15.f, padY + 40.f},
                         {cx - 15.f, padY + 40.f},
                         {cx - 15.f, 40.f},
                         {cx - 36.f, 40.f}},
                        3.f};
    c.shadow(arrow, 0.f, 4.f, 3.f, withAlpha(ink(orange), 0.5f));
    inked(c, arrow, vertical(5.f, padY + 40.f, kWhite, hex(0xFFE2A8)), ink(orange), 4.f);
    c.fill(Capsule{{cx - 8.f, 17.f}, {cx - 24.f, 33.f}, 2.5f}, withAlpha(kWhite, 0.95f));
}

SpriteRef superJumperSprite(float scale) {
    Canvas c(260, 110, scale);
    drawSuperPad(c, 260.f, 110.f);
    return c.toSprite("superJumper");
}

void drawCoin(Canvas& c, float size) {
    const float k = size / 110.f;
    c.save();
    c.scale(k);
    const Vec2 m{55.f, 53.f};
    const Color gold = hex(0xFFC83D);
    c.shadow(Circle{m, 48.f}, 0.f, 4.f, 4.f, kShadow);
    c.fill(Circle{m, 48.f}, vertical(5.f, 101.f, hex(0xF5B02E), hex(0xC9761A)));
    c.fill(Circle{{m.x, m.y - 2.f}, 40.f},
           Paint::radial({m.x - 12.f, m.y - 16.f}, 56.f, hex(0xFFE58A), gold).stop(0.85f, hex(0xF7B731)));
    c.stroke(Circle{{m.x, m.y - 2.f}, 40.f}, 3.f, hex(0xDE9422));
    const Polygon s = star({m.x, m.y - 2.f}, 25.f, 11.f, 5, -kPi / 2.f, 2.5f);
    c.fill(move(s, 0.f, 2.5f), hex(0xD98A1E));
    c.fill(s, vertical(m.y - 27.f, m.y + 20.f, hex(0xFFF6C8), hex(0xFFD457)));
    c.stroke(Circle{m, 48.f}, 4.f, ink(gold));
    // Shine: a soft sweep and a twinkle.
    c.fill(clip(turn(Ellipse{{34.f, 30.f}, 16.f, 7.f}, {34.f, 30.f}, -0.75f), Circle{m, 46.f}),
           withAlpha(kWhite, 0.75f), 1.5f);
    c.fill(star({82.f, 22.f}, 9.f, 2.f, 4, 0.f), withAlpha(kWhite, 0.95f));
    c.restore();
}

SpriteRef coinSprite(float scale) {
    Canvas c(110, 110, scale);
    drawCoin(c, 110.f);
    return c.toSprite("coin");
}

SpriteRef holeBarSprite(bool left, float scale) {
    // Drawn as the left half (the gap at its right end); the right half is its mirror image.
    Canvas c(300, 60, scale);
    const RoundRect bar{6.f, 8.f, 294.f, 50.f, 21.f};
    const Color dark = hex(0x343A5E);
    c.shadow(bar, 0.f, 5.f, 5.f, kShadow);
    c.fill(bar, vertical(8.f, 50.f, hex(0x4B5280), hex(0x242842)));
    // Warning stripes at the edge of the gap.
    c.fill(clip(Stripes{{0.7071f, -0.7071f}, 28.f, 14.f, 0.f},
                clip(grow(bar, -4.f), RoundRect{222.f, 0.f, 300.f, 60.f, 0.f})),
           hex(0xFFC83D));
    c.fill(Capsule{{30.f, 17.f}, {200.f, 17.f}, 3.f}, withAlpha(kWhite, 0.25f), 1.f);
    for (float x : {40.f, 120.f, 200.f}) {
        c.fill(Circle{{x, 31.f}, 6.f}, hex(0x1B1E33));
        c.fill(Circle{{x - 1.f, 30.f}, 4.f}, vertical(26.f, 34.f, hex(0x9AA2C8), hex(0x5A628A)));
    }
    c.stroke(bar, 4.f, ink(dark));
    if (!left) c.flipX();
    return c.toSprite(left ? "holeBarLeft" : "holeBarRight");
}

namespace {

void drawRock(Canvas& c, Vec2 at, float r, float spin, std::uint32_t seed) {
    Dice dice(seed);
    Polygon rock;
    rock.round = r * 0.18f;
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        const float a = spin + 2.f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float rr = r * 0.82f * dice.range(0.8f, 1.f);
        rock.pts.push_back({at.x + std::cos(a) * rr * 1.15f, at.y + std::sin(a) * rr * 0.9f});
    }
    const Color stone = hex(0x8C7FB0);
    c.shadow(rock, 0.f, 4.f, 4.f, kShadow);
    c.fill(rock, Paint::radial({at.x - r * 0.4f, at.y - r * 0.4f}, r * 1.6f, hex(0xB3A8D6), hex(0x4E4470)));
    for (int i = 0; i < 3; ++i) {
        const Vec2 p{at.x + dice.range(-0.5f, 0.5f) * r, at.y + dice.range(-0.35f, 0.35f) * r};
        const float cr = r * dice.range(0.14f, 0.24f);
        c.fill(clip(Circle{p, cr}, rock), hex(0x5D527F));
        c.fill(clip(cut(Circle{p, cr}, move(Circle{p, cr}, -1.5f, -2.f)), rock),
               withAlpha(hex(0xC9C0E8), 0.8f));
    }
    c.fill(clip(turn(Ellipse{{at.x - r * 0.35f, at.y - r * 0.45f}, r * 0.35f, r * 0.12f},
                     {at.x - r * 0.35f, at.y - r * 0.45f}, -0.4f),
                rock),
           withAlpha(kWhite, 0.35f), 1.5f);
    c.stroke(rock, 3.5f, ink(stone));
}

}  // namespace

SpriteRef asteroidSprite(bool left, float scale) {
    Canvas c(300, 60, scale);
    if (left) {
        drawRock(c, {42.f, 32.f}, 27.f, 0.3f, 11);
        drawRock(c, {150.f, 30.f}, 30.f, 1.1f, 23);
        drawRock(c, {100.f, 38.f}, 18.f, 0.7f, 5);
        drawRock(c, {250.f, 32.f}, 28.f, 2.0f, 37);
        drawRock(c, {202.f, 40.f}, 15.f, 0.2f, 41);
    } else {
        drawRock(c, {52.f, 30.f}, 29.f, 1.6f, 53);
        drawRock(c, {104.f, 40.f}, 16.f, 0.9f, 61);
        drawRock(c, {160.f, 32.f}, 27.f, 0.4f, 71);
        drawRock(c, {258.f, 30.f}, 29.f, 2.4f, 83);
        drawRock(c, {212.f, 42.f}, 14.f, 1.2f, 97);
    }
    return c.toSprite(left ? "asteroidLeft" : "asteroidRight");
}

SpriteRef floorSprite(float scale) {
    constexpr float kW = 1080.f, kH = 260.f;
    Canvas c(static_cast<int>(kW), static_cast<int>(kH), scale);
    Dice dice(7);
    // Soil with pebbles.
    const RoundRect soil{-40.f, 96.f, kW + 40.f, kH + 40.f, 0.f};
    c.fill(soil, vertical(96.f, kH, hex(0xA0694A), hex(0x6B412C)));
    for (int i = 0; i < 26; ++i) {
        const Vec2 p{dice.range(10.f, kW - 10.f), dice.range(150.f, kH - 12.f)};
        const float rx = dice.range(7.f, 16.f), ry = rx * dice.range(0.55f, 0.8f);
        c.fill(Ellipse{p, rx, ry}, hex(i % 3 == 0 ? 0xC08660 : 0x5A3524, 0.8f));
        if (i % 3 == 0)
            c.fill(Ellipse{{p.x - rx * 0.2f, p.y - ry * 0.3f}, rx * 0.5f, ry * 0.3f}, hex(0xE0AE84, 0.6f));
    }
    // Grass: a band with a rounded, bumpy top and soft tufts hanging over the soil.
    std::vector<Circle> bumps;
    for (float x = -30.f; x <= kW + 60.f; x += 64.f)
        bumps.push_back({{x, 62.f + dice.range(-6.f, 6.f)}, 40.f});
    for (float x = 0.f; x <= kW + 40.f; x += 90.f)
        bumps.push_back({{x + 30.f, 104.f + dice.range(0.f, 10.f)}, 28.f});
    const Puff grass(std::move(bumps), 26.f);
    const auto band = unite(grass, RoundRect{-40.f, 62.f, kW + 40.f, 112.f, 0.f});
    c.shadow(band, 0.f, 8.f, 8.f, hex(0x2E1A10, 0.35f));
    c.fill(band, vertical(20.f, 130.f, hex(0x9BE36E), hex(0x45A845)));
    // Lighter tufts along the top and blades scattered on the band.
    c.fill(clip(grow(band, -10.f), across(40.f, 22.f)), withAlpha(hex(0xC8F59A), 0.55f), 6.f);
    for (int i = 0; i < 40; ++i) {
        const float x = dice.range(10.f, kW - 10.f), y = dice.range(60.f, 104.f);
        const float lean = dice.range(-0.4f, 0.4f);
        c.fill(Capsule{{x, y}, {x + lean * 12.f, y - 12.f}, 2.5f}, withAlpha(hex(0x3A8F3A), 0.55f));
    }
    c.stroke(band, 4.f, hex(0x2F7A35));
    // A few flowers.
    for (int i = 0; i < 9; ++i) {
        const Vec2 p{60.f + static_cast<float>(i) * 118.f + dice.range(-20.f, 20.f), dice.range(52.f, 82.f)};
        const Color petal = i % 3 == 0 ? hex(0xFFFFFF) : (i % 3 == 1 ? hex(0xFFD54A) : hex(0xFF8FB1));
        for (int k = 0; k < 5; ++k) {
            const float a = 2.f * kPi * static_cast<float>(k) / 5.f;
            c.fill(Circle{{p.x + std::cos(a) * 6.f, p.y + std::sin(a) * 6.f}, 5.f}, petal);
        }
        c.fill(Circle{p, 4.f}, hex(0xFF9A2F));
    }
    return c.toSprite("floor");
}

SpriteRef cloudSprite(int shape, bool left, float scale) {
    struct Shape {
        int w, h;
        std::array<Circle, 6> puffs;
    };
    static const std::array<Shape, 3> kShapes{{
        {420,
         200,
         {{{{110.f, 130.f}, 62.f},
           {{190.f, 90.f}, 74.f},
           {{280.f, 110.f}, 66.f},
           {{340.f, 140.f}, 46.f},
           {{70.f, 150.f}, 40.f},
           {{230.f, 148.f}, 48.f}}}},
        {340,
         170,
         {{{{90.f, 112.f}, 50.f},
           {{160.f, 76.f}, 62.f},
           {{236.f, 100.f}, 52.f},
           {{286.f, 124.f}, 34.f},
           {{54.f, 128.f}, 32.f},
           {{180.f, 128.f}, 40.f}}}},
        {520,
         230,
         {{{{120.f, 150.f}, 64.f},
           {{200.f, 104.f}, 76.f},
           {{300.f, 86.f}, 80.f},
           {{390.f, 124.f}, 66.f},
           {{460.f, 160.f}, 40.f},
           {{70.f, 172.f}, 40.f}}}},
    }};
    const Shape& s = kShapes[static_cast<std::size_t>(std::clamp(shape, 0, 2))];
    Canvas c(s.w, s.h, scale);
    // Puffs on top of a flat base that rounds off at both ends.
    const float bottom = static_cast<float>(s.h) - 12.f;
    std::vector<Circle> circles;
    float left0 = kFar, right0 = -kFar;
    for (Circle p : s.puffs) {
        p.c.y = std::min(p.c.y, bottom - p.r);  // no puff hangs below the base
        circles.push_back(p);
        left0 = std::min(left0, p.c.x);
        right0 = std::max(right0, p.c.x);
    }
    for (float x = left0; x <= right0; x += 24.f) circles.push_back({{x, bottom - 30.f}, 30.f});
    const Puff body(std::move(circles), 24.f);
    c.fill(body, vertical(10.f, bottom, kWhite, hex(0xE6F1FC)), 1.f);
    // A gentle shade on the underside.
    c.fill(clip(grow(body, -4.f), RoundRect{0.f, bottom - 26.f, static_cast<float>(s.w), bottom + 40.f, 0.f}),
           withAlpha(hex(0xCFE0F4), 0.7f), 12.f);
    if (!left) c.flipX();
    return c.toSprite(std::string(left ? "cloudLeft" : "cloudRight") + std::to_string(shape));
}

// A white veil that thickens upward: tinted by the scene over the sky colour, it deepens the sky
// from the horizon to the top of the screen.
SpriteRef skyGradientSprite() {
    Sprite sky;
    sky.name = "skyGradient";
    sky.width = 4;
    sky.height = 256;
    sky.edgesFilled = true;  // white all over
    sky.rgba.resize(static_cast<std::size_t>(sky.width * sky.height * 4));
    for (int y = 0; y < sky.height; ++y) {
        // Rows run from the top: the top row is opaque, the bottom one clear.
        const float t = 1.0f - static_cast<float>(y) / static_cast<float>(sky.height - 1);
        const auto a = static_cast<std::uint8_t>(std::lround(255.0f * t * t * (3 - 2 * t)));
        for (int x = 0; x < sky.width; ++x) {
            std::uint8_t* px = &sky.rgba[static_cast<std::size_t>((y * sky.width + x) * 4)];
            px[0] = px[1] = px[2] = 255;
            px[3] = a;
        }
    }
    return std::make_shared<const Sprite>(std::move(sky));
}

SpriteRef backdropDaySprite() {
    // White haze bands that wrap top to bottom, so the two stacked tiles join without a seam. The
    // bands are soft, so the picture is drawn at half the screen's size: stretched over the screen
    // it looks the same, for a quarter of the memory and of the drawing.
    constexpr int kW = 540, kH = 960;
    constexpr float kScale = 0.5f;  // this picture's pixels to the screen's
    struct Band {
        float y, width, alpha, wave;  // in the screen's pixels
    };
    constexpr std::array<Band, 6> kBands{{{140.f, 70.f, 0.17f, 0.3f},
                                          {520.f, 150.f, 0.12f, 1.7f},
                                          {860.f, 50.f, 0.2f, 2.9f},
                                          {1220.f, 120.f, 0.14f, 4.1f},
                                          {1560.f, 60.f, 0.18f, 5.3f},
                                          {1800.f, 90.f, 0.1f, 0.9f}}};
    // The soft profile of a band, looked up rather than computed per pixel: entry i is the haze at
    // i / kSteps of the band's reach from its centre.
    constexpr int kSteps = 256;
    constexpr float kReach = 2.5f;
    std::array<float, kSteps + 1> profile{};
    for (int i = 0; i <= kSteps; ++i) {
        const float t = kReach * static_cast<float>(i) / kSteps;
        profile[static_cast<std::size_t>(i)] = std::exp(-t * t * 2.f);
    }
    WhiteSheet sheet(kW, kH);
    std::vector<float> centre(kW);
    for (const Band& screen : kBands) {
        const float by = screen.y * kScale, width = screen.width * kScale;
        // Each band drifts up and down a little across the width.
        for (int x = 0; x < kW; ++x)
            centre[static_cast<std::size_t>(x)] =
                by + std::sin(static_cast<float>(x) / (210.f * kScale) + screen.wave) * 26.f * kScale;
        const int reach = static_cast<int>(width * kReach + 27.f * kScale);
        const float scale = static_cast<float>(kSteps) / (width * kReach);
        for (int y = static_cast<int>(by) - reach; y <= static_cast<int>(by) + reach; ++y) {
            float* a = sheet.row(((y % kH) + kH) % kH);
            const float fy = static_cast<float>(y) + 0.5f;
            for (int x = 0; x < kW; ++x) {
                const float t = std::abs(fy - centre[static_cast<std::size_t>(x)]) * scale;
                if (t < static_cast<float>(kSteps))
                    a[x] += screen.alpha * profile[static_cast<std::size_t>(t)];
            }
        }
    }
    return sheet.toSprite("backdropDay", kScale);
}

SpriteRef backdropNightSprite(float scale) {
    constexpr int kW = 1080, kH = 1920;
    WhiteSheet sheet(std::max(1, static_cast<int>(std::lround(kW * scale))),
                     std::max(1, static_cast<int>(std::lround(kH * scale))));
    Dice dice(2024);
    // Each star is drawn on a small canvas of its own at its exact position, then laid on the sheet.
    auto place = [&](float x, float y, float extent, auto&& draw) {
        const float px = x * scale, py = y * scale, reach = extent * scale;
        const int x0 = static_cast<int>(std::floor(px - reach)),
                  y0 = static_cast<int>(std::floor(py - reach));
        const int size = static_cast<int>(std::ceil(reach * 2.f)) + 2;
        Canvas c(size, size);
        c.scale(scale);
        draw(c, Vec2{(px - static_cast<float>(x0)) / scale, (py - static_cast<float>(y0)) / scale});
        sheet.stamp(c, x0, y0);
    };
    for (int i = 0; i < 420; ++i) {
        const float x = dice.range(0.f, static_cast<float>(kW)), y = dice.range(0.f, static_cast<float>(kH));
        const float r = dice.next() < 0.8f ? dice.range(1.1f, 2.3f) : dice.range(2.3f, 3.6f);
        const float a = dice.range(0.3f, 1.f);
        place(x, y, r + 2.f, [&](Canvas& c, Vec2 m) { c.fill(Circle{m, r}, withAlpha(kWhite, a)); });
    }
    for (int i = 0; i < 20; ++i) {
        const float x = dice.range(30.f, static_cast<float>(kW) - 30.f),
                    y = dice.range(0.f, static_cast<float>(kH));
        const float r = dice.range(9.f, 16.f);
        place(x, y, r * 1.9f, [&](Canvas& c, Vec2 m) {
            c.fill(Circle{m, r * 0.9f}, withAlpha(kWhite, 0.35f), r * 0.9f);
            c.fill(star(m, r, r * 0.22f, 4, 0.f), kWhite, 0.6f);
        });
    }
    return sheet.toSprite("backdropNight", scale);
}

void drawMoon(Canvas& c, float cx, float cy, float r, bool halo) {
    const Vec2 m{cx, cy};
    if (halo) {
        c.fill(cut(Circle{m, r * 1.4f}, Circle{m, r - 3.f}),
               Paint::radial(m, r * 1.4f, hex(0xFFF6DA, 0.55f), hex(0xFFF6DA, 0.f))
                   .stop(0.7f, hex(0xFFF6DA, 0.35f)));
        c.fill(cut(Circle{m, r * 1.08f}, Circle{m, r * 0.9f}), withAlpha(hex(0xFFFBEA), 0.5f), r * 0.08f);
    }
    const Circle disc{m, r};
    c.fill(disc, Paint::radial({cx - r * 0.35f, cy - r * 0.4f}, r * 1.6f, hex(0xFFFDF4), hex(0xCFC6AE))
                     .stop(0.55f, hex(0xF1EBD9)));
    // Seas: broad soft patches.
    c.fill(clip(Ellipse{{cx - r * 0.25f, cy + r * 0.1f}, r * 0.42f, r * 0.3f}, disc), hex(0xD8CFB8, 0.55f),
           r * 0.08f);
    c.fill(clip(Ellipse{{cx + r * 0.3f, cy - r * 0.3f}, r * 0.3f, r * 0.22f}, disc), hex(0xD8CFB8, 0.5f),
           r * 0.07f);
    // Craters.
    struct Crater {
        float x, y, r;
    };
    constexpr std::array<Crater, 9> kCraters{{{-0.45f, -0.35f, 0.16f},
                                              {0.25f, 0.35f, 0.2f},
                                              {0.5f, -0.05f, 0.11f},
                                              {-0.1f, -0.6f, 0.09f},
                                              {-0.55f, 0.4f, 0.1f},
                                              {0.05f, 0.05f, 0.07f},
                                              {0.62f, 0.4f, 0.07f},
                                              {-0.2f, 0.7f, 0.08f},
                                              {0.35f, -0.62f, 0.06f}}};
    for (const Crater& k : kCraters) {
        const Circle hole{{cx + k.x * r, cy + k.y * r}, k.r * r};
        const float lip = k.r * r * 0.12f;
        c.fill(clip(move(hole, lip, lip), disc), hex(0xFFFCF0, 0.9f));
        c.fill(clip(hole, disc), hex(0xD9D0B9));
        c.fill(clip(clip(hole, cut(hole, move(hole, lip * 1.8f, lip * 2.2f))), disc), hex(0xBDB399),
               lip * 0.4f);
    }
    // The night side is turned a little away from the light.
    c.fill(clip(Circle{m, r - r * 0.04f}, cut(disc, move(disc, -r * 0.16f, -r * 0.2f))), hex(0xA89E86, 0.3f),
           r * 0.06f);
    c.stroke(disc, std::max(3.f, r * 0.014f), hex(0xC2B796));
}

SpriteRef moonSprite(float scale) {
    Canvas c(700, 700, scale);
    drawMoon(c, 350.f, 350.f, 245.f, true);
    return c.toSprite("moon");
}

}  // namespace mw::art
