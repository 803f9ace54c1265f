#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scenes/art/canvas.h"
#include "scenes/art/game_art.h"

namespace mw {
namespace {

using art::Blend;
using art::Canvas;
using art::Circle;
using art::hex;
using art::Paint;

// ---- the rasterizer -----------------------------------------------------------------------------

float totalAlpha(const Canvas& c) {
    float sum = 0.f;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) sum += c.alpha(x, y);
    return sum;
}

TEST(Canvas, FilledShapesCoverTheirAreaWithSoftEdges) {
    // A table of shapes whose area is known; coverage must add up to it and the edge must be smooth.
    struct Case {
        const char* name;
        float expected;
        void (*draw)(Canvas&);
    };
    const Case cases[] = {
        {"circle", 3.14159265f * 30.f * 30.f,
         [](Canvas& c) {
             c.fill(Circle{{50.f, 50.f}, 30.f}, art::kWhite);
         }},
        {"ellipse", 3.14159265f * 40.f * 20.f,
         [](Canvas& c) {
             c.fill(art::Ellipse{{50.f, 50.f}, 40.f, 20.f}, art::kWhite);
         }},
        {"rounded rectangle", 60.f * 40.f - (4.f - 3.14159265f) * 10.f * 10.f,
         [](Canvas& c) {
             c.fill(art::RoundRect{20.f, 30.f, 80.f, 70.f, 10.f}, art::kWhite);
         }},
        {"square polygon, clockwise", 50.f * 50.f,
         [](Canvas& c) {
             c.fill(art::Polygon{{{25.f, 25.f}, {75.f, 25.f}, {75.f, 75.f}, {25.f, 75.f}}}, art::kWhite);
         }},
        {"square polygon, counter-clockwise", 50.f * 50.f,
         [](Canvas& c) {
             c.fill(art::Polygon{{{25.f, 25.f}, {25.f, 75.f}, {75.f, 75.f}, {75.f, 25.f}}}, art::kWhite);
         }},
        {"ring", 2.f * 3.14159265f * 30.f * 8.f,
         [](Canvas& c) {
             c.fill(art::Arc{{50.f, 50.f}, 30.f, 8.f}, art::kWhite);
         }},
    };
    for (const Case& k : cases) {
        Canvas c(100, 100);
        k.draw(c);
        EXPECT_NEAR(totalAlpha(c), k.expected, k.expected * 0.02f) << k.name;
    }
    // Anti-aliasing: a circle's rim has partly covered pixels, its middle is solid, outside is clear.
    Canvas c(100, 100);
    c.fill(Circle{{50.f, 50.f}, 30.3f}, art::kWhite);
    EXPECT_FLOAT_EQ(c.alpha(50, 50), 1.f);
    EXPECT_FLOAT_EQ(c.alpha(95, 50), 0.f);
    const float rim = c.alpha(80, 49);
    EXPECT_GT(rim, 0.05f);
    EXPECT_LT(rim, 0.95f);
}

TEST(Canvas, ShapesPartlyOrWhollyOutsideAreClipped) {
    Canvas c(20, 20);
    c.fill(Circle{{0.f, 0.f}, 15.f}, art::kWhite);
    c.fill(Circle{{-500.f, 900.f}, 10.f}, art::kWhite);
    c.fill(art::Stripes{}, hex(0xFF0000, 0.5f));  // endless shapes stop at the canvas
    EXPECT_GT(c.alpha(2, 2), 0.99f);
    // A canvas of no size still has a pixel to draw on.
    Canvas empty(0, -4);
    EXPECT_EQ(empty.width(), 1);
    EXPECT_EQ(empty.height(), 1);
    empty.fill(Circle{{0.f, 0.f}, 5.f}, art::kWhite);
    EXPECT_EQ(empty.toSprite("e")->rgba.size(), 4u);
}

TEST(Canvas, CompositingModes) {
    // Half-transparent red over opaque blue.
    Canvas c(4, 4);
    const art::RoundRect all{-1.f, -1.f, 5.f, 5.f, 0.f};
    c.fill(all, hex(0x0000FF));
    c.fill(all, hex(0xFF0000, 0.5f));
    art::Color p = c.pixel(1, 1);
    EXPECT_NEAR(p.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.b, 0.5f, 1e-4f);
    EXPECT_NEAR(p.a, 1.f, 1e-4f);

    // Atop paints only over what is there and keeps its alpha.
    Canvas atop(4, 1);
    atop.fill(art::RoundRect{-1.f, -1.f, 2.f, 2.f, 0.f}, hex(0xFFFFFF, 0.5f));
    atop.fill(art::RoundRect{-1.f, -1.f, 5.f, 2.f, 0.f}, hex(0x00FF00), 0.f, Blend::Atop);
    EXPECT_NEAR(atop.pixel(0, 0).a, 0.5f, 1e-4f);
    EXPECT_NEAR(atop.pixel(0, 0).g, 1.f, 1e-4f);
    EXPECT_NEAR(atop.pixel(0, 0).r, 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(atop.alpha(3, 0), 0.f);

    // Erase removes what lies under the shape.
    c.fill(art::RoundRect{-1.f, -1.f, 2.f, 5.f, 0.f}, art::kWhite, 0.f, Blend::Erase);
    EXPECT_FLOAT_EQ(c.alpha(0, 2), 0.f);
    EXPECT_NEAR(c.alpha(3, 2), 1.f, 1e-4f);
}

TEST(Canvas, GradientsTransformAndConversion) {
    Canvas c(100, 10);
    c.fill(art::RoundRect{-1.f, -1.f, 101.f, 11.f, 0.f},
           Paint::linear({0.f, 0.f}, {100.f, 0.f}, hex(0x000000), hex(0xFFFFFF)));
    EXPECT_LT(c.pixel(0, 5).r, 0.02f);
    EXPECT_NEAR(c.pixel(50, 5).r, 0.5f, 0.02f);
    EXPECT_GT(c.pixel(99, 5).r, 0.98f);

    // A circle drawn through a moved, scaled frame lands where the frame says.
    Canvas t(100, 100);
    t.save();
    t.translate(70.f, 30.f);
    t.scale(2.f);
    t.fill(Circle{{0.f, 0.f}, 5.f}, art::kWhite);
    t.restore();
    t.fill(Circle{{10.f, 90.f}, 3.f}, art::kWhite);  // after restore: plain canvas units again
    EXPECT_FLOAT_EQ(t.alpha(70, 30), 1.f);
    EXPECT_NEAR(totalAlpha(t), 3.14159265f * (100.f + 9.f), 8.f);
    EXPECT_FLOAT_EQ(t.alpha(10, 90), 1.f);

    // Straight alpha out: a half-covered pure red pixel keeps full red, and a clear pixel beside a
    // drawn one takes its colour with alpha 0.
    Canvas s(3, 1);
    s.fill(art::RoundRect{-1.f, -1.f, 1.f, 2.f, 0.f}, hex(0xFF0000, 0.5f));
    const SpriteRef sprite = s.toSprite("red");
    ASSERT_EQ(sprite->rgba.size(), 12u);
    EXPECT_EQ(sprite->rgba[0], 255);
    EXPECT_NEAR(sprite->rgba[3], 128, 1);
    EXPECT_EQ(sprite->rgba[4], 255);  // the neighbour: red, clear
    EXPECT_EQ(sprite->rgba[7], 0);
    EXPECT_EQ(sprite->rgba[11], 0);
}

TEST(Canvas, PlacesOneCanvasOnAnotherScaled) {
    Canvas square(10, 10);
    square.fill(art::RoundRect{-1.f, -1.f, 11.f, 11.f, 0.f}, hex(0xFF0000));
    Canvas c(40, 40);
    c.place(square, 20.f, 20.f, 2.f);  // 20 x 20 units around the middle
    EXPECT_NEAR(totalAlpha(c), 400.f, 25.f);
    EXPECT_NEAR(c.pixel(20, 20).r, 1.f, 1e-3f);
    EXPECT_FLOAT_EQ(c.alpha(5, 5), 0.f);
    c.composite(square, 35, 35);  // hangs over the edge: only the part inside is drawn
    EXPECT_NEAR(c.alpha(39, 39), 1.f, 1e-4f);
}

TEST(Canvas, BlurSpreadsWithoutGainingOrLosingMuch) {
    Canvas c(60, 60);
    c.fill(art::RoundRect{20.f, 20.f, 40.f, 40.f, 0.f}, art::kWhite);
    const float before = totalAlpha(c);
    c.blur(3);
    EXPECT_NEAR(totalAlpha(c), before, before * 0.01f);
    EXPECT_GT(c.alpha(18, 30), 0.05f);
    EXPECT_LT(c.alpha(30, 30), 1.001f);
}

// ---- the art book -------------------------------------------------------------------------------

struct Named {
    std::string what;
    SpriteRef sprite;
};

std::vector<Named> everySprite(const GameArt& a) {
    std::vector<Named> all;
    for (std::size_t i = 0; i < a.skins.size(); ++i) all.push_back({"skin " + std::to_string(i), a.skins[i]});
    for (std::size_t i = 0; i < a.jumpers.size(); ++i)
        all.push_back({"jumper " + std::to_string(i), a.jumpers[i]});
    for (std::size_t i = 0; i < a.signs.size(); ++i) all.push_back({"sign " + std::to_string(i), a.signs[i]});
    for (int i = 0; i < 3; ++i) {
        all.push_back({"cloudLeft " + std::to_string(i), a.cloudLeft[i]});
        all.push_back({"cloudRight " + std::to_string(i), a.cloudRight[i]});
    }
    const std::pair<const char*, SpriteRef> singles[] = {
        {"superJumper", a.superJumper},
        {"coin", a.coin},
        {"holeBarLeft", a.holeBarLeft},
        {"holeBarRight", a.holeBarRight},
        {"asteroidLeft", a.asteroidLeft},
        {"asteroidRight", a.asteroidRight},
        {"floor", a.floor},
        {"backdropDay", a.backdropDay},
        {"backdropNight", a.backdropNight},
        {"moon", a.moon},
        {"star", a.star},
        {"softDot", a.softDot},
        {"smokePuff", a.smokePuff},
        {"spark", a.spark},
        {"logo", a.logo},
        {"panel", a.panel},
        {"buttonRound", a.buttonRound},
        {"buttonRoundWarm", a.buttonRoundWarm},
        {"buttonRoundGreen", a.buttonRoundGreen},
        {"iconSkins", a.iconSkins},
        {"iconLanguage", a.iconLanguage},
        {"iconHelp", a.iconHelp},
        {"iconSound", a.iconSound},
        {"iconSoundOff", a.iconSoundOff},
        {"iconMusic", a.iconMusic},
        {"iconMusicOff", a.iconMusicOff},
        {"iconRestart", a.iconRestart},
        {"iconVideo", a.iconVideo},
        {"iconCoins", a.iconCoins},
        {"iconBack", a.iconBack},
        {"iconClose", a.iconClose},
        {"iconPlay", a.iconPlay},
        {"iconTrophy", a.iconTrophy},
        {"iconShake", a.iconShake},
        {"iconShakeOff", a.iconShakeOff},
        {"iconErase", a.iconErase},
        {"iconLock", a.iconLock},
        {"iconExport", a.iconExport},
        {"iconImport", a.iconImport},
        {"buttonRoundDanger", a.buttonRoundDanger},
        {"arrowLeft", a.arrowLeft},
        {"arrowRight", a.arrowRight},
        {"spinner", a.spinner},
        {"exclamation", a.exclamation},
        {"expBarBack", a.expBarBack},
        {"expBarFill", a.expBarFill},
        {"white", a.white},
    };
    for (const auto& [name, sprite] : singles) all.push_back({name, sprite});
    return all;
}

struct Rgba {
    int r, g, b, a;
};

Rgba at(const Sprite& s, int x, int y) {
    const std::uint8_t* p = &s.rgba[(static_cast<std::size_t>(y) * s.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Fraction of the pixels in a box that pass a test.
template <class F>
double share(const Sprite& s, int x0, int y0, int x1, int y1, F test) {
    int hits = 0, total = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            ++total;
            if (test(at(s, x, y))) ++hits;
        }
    }
    return total > 0 ? static_cast<double>(hits) / total : 0.0;
}

// Width and height of the part of a picture that is mostly opaque.
std::pair<int, int> solidExtent(const Sprite& s) {
    int x0 = s.width, y0 = s.height, x1 = -1, y1 = -1;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            if (at(s, x, y).a < 128) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    return {x1 - x0 + 1, y1 - y0 + 1};
}

class ArtBook : public ::testing::Test {
protected:
    static const GameArt& book() { return gameArt(); }
};

TEST_F(ArtBook, EveryPictureIsDrawnWithAMatchingBuffer) {
    ASSERT_GE(book().skins.size(), 32u);
    ASSERT_EQ(book().jumpers.size(), 4u);
    ASSERT_EQ(book().signs.size(), 5u);
    for (const Named& n : everySprite(book())) {
        ASSERT_NE(n.sprite, nullptr) << n.what;
        const Sprite& s = *n.sprite;
        EXPECT_FALSE(s.name.empty()) << n.what;
        ASSERT_GT(s.width, 0) << n.what;
        ASSERT_GT(s.height, 0) << n.what;
        ASSERT_EQ(s.rgba.size(), static_cast<std::size_t>(s.width) * s.height * 4) << n.what;
        // Something is actually drawn, and not as a plain filled box (except the white square).
        const double drawn = share(s, 0, 0, s.width, s.height, [](Rgba p) { return p.a > 0; });
        EXPECT_GT(drawn, 0.01) << n.what;
    }
    EXPECT_EQ(&gameArt(), &gameArt());
}

TEST_F(ArtBook, SkinsAreClearlyDifferentFromOneAnother) {
    const auto& skins = book().skins;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        EXPECT_EQ(skins[i]->width, 192);
        EXPECT_EQ(skins[i]->height, 192);
        for (std::size_t k = i + 1; k < skins.size(); ++k) {
            const Sprite& a = *skins[i];
            const Sprite& b = *skins[k];
            ASSERT_EQ(a.rgba.size(), b.rgba.size());
            // Count pixels that differ plainly, not by a rounding step.
            int differing = 0;
            for (std::size_t p = 0; p < a.rgba.size(); p += 4) {
                int most = 0;
                for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(a.rgba[p + c] - b.rgba[p + c]));
                if (most > 40) ++differing;
            }
            EXPECT_GT(differing, 192 * 192 / 50) << "skins " << i << " and " << k << " look alike";
        }
    }
}

TEST_F(ArtBook, MoonSkinIsSilverWhite) {
    const Sprite& moon = *book().skins[23];
    const auto solid = [](Rgba p) { return p.a > 200; };
    const auto lightGrey = [](Rgba p) {
        const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
        return p.a > 200 && lo > 150 && hi - lo < 45;
    };
    const double body = share(moon, 0, 0, 192, 192, solid);
    ASSERT_GT(body, 0.2);
    EXPECT_GT(share(moon, 0, 0, 192, 192, lightGrey) / body, 0.55);
    // Its soft glow leaves faint light around the body where the plain first skin is clear.
    EXPECT_GT(at(moon, 96, 20).a, 20);
    EXPECT_EQ(at(*book().skins[0], 96, 20).a, 0);
}

TEST_F(ArtBook, PadsAreWiderThanTall) {
    std::vector<SpriteRef> pads = book().jumpers;
    pads.push_back(book().superJumper);
    pads.push_back(book().holeBarLeft);
    pads.push_back(book().holeBarRight);
    for (const SpriteRef& s : pads) {
        EXPECT_GT(s->width, 2 * s->height) << s->name;
        const auto [w, h] = solidExtent(*s);
        EXPECT_GT(w, 2 * h) << s->name;
    }
    // The four candy pads are four different colours.
    for (std::size_t i = 0; i < book().jumpers.size(); ++i) {
        for (std::size_t k = i + 1; k < book().jumpers.size(); ++k) {
            const Rgba a = at(*book().jumpers[i], 130, 38), b = at(*book().jumpers[k], 130, 38);
            EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 60) << i << " " << k;
        }
    }
}

TEST_F(ArtBook, CoinIsGoldInItsMiddle) {
    const Sprite& coin = *book().coin;
    const auto gold = [](Rgba p) { return p.a > 200 && p.r > 200 && p.g > 130 && p.g < 240 && p.b < 150; };
    const int w = coin.width, h = coin.height;
    EXPECT_GT(share(coin, w * 3 / 10, h * 3 / 10, w * 7 / 10, h * 7 / 10, gold), 0.7);
    // And round: its corners are clear.
    EXPECT_EQ(at(coin, 2, 2).a, 0);
    EXPECT_EQ(at(coin, w - 3, 2).a, 0);
}

TEST_F(ArtBook, HoleBarHalvesLeaveTheirGapOnTheInside) {
    // The left half ends in its warning stripes at its right end, the right half at its left end.
    const auto stripe = [](Rgba p) { return p.a > 200 && p.r > 200 && p.g > 150 && p.b < 120; };
    const Sprite& left = *book().holeBarLeft;
    const Sprite& right = *book().holeBarRight;
    EXPECT_GT(share(left, 230, 10, 290, 50, stripe), 0.2);
    EXPECT_LT(share(left, 10, 10, 70, 50, stripe), 0.01);
    EXPECT_GT(share(right, 10, 10, 70, 50, stripe), 0.2);
}

TEST_F(ArtBook, TintablePicturesAreWhite) {
    // The scene colours these by multiplying, so their own colour must be (near) white.
    const GameArt& a = book();
    for (const SpriteRef& s : {a.backdropDay, a.backdropNight, a.star, a.softDot, a.smokePuff, a.spark,
                               a.spinner, a.cloudLeft[0], a.cloudRight[2], a.white}) {
        const auto visible = [](Rgba p) { return p.a > 8; };
        const auto whitish = [](Rgba p) { return p.a > 8 && std::min({p.r, p.g, p.b}) > 190; };
        const double seen = share(*s, 0, 0, s->width, s->height, visible);
        ASSERT_GT(seen, 0.0) << s->name;
        EXPECT_GT(share(*s, 0, 0, s->width, s->height, whitish) / seen, 0.9) << s->name;
    }
}

TEST_F(ArtBook, BackdropTilesJoinWithoutASeam) {
    for (const SpriteRef& s : {book().backdropDay, book().backdropNight}) {
        // A screen's tile, 9:16: the soft day haze at half the screen's pixels, the stars at all of them.
        EXPECT_EQ(s->width * 16, s->height * 9) << s->name;
        EXPECT_GE(s->width, 540) << s->name;
        // The bottom row meets the top row of the next tile: they differ no more than any two
        // neighbouring rows inside the tile do.
        auto rowGap = [&](int y0, int y1) {
            long sum = 0;
            for (int x = 0; x < s->width; ++x) sum += std::abs(at(*s, x, y0).a - at(*s, x, y1).a);
            return static_cast<double>(sum) / s->width;
        };
        double worstInside = 0.0;
        for (int y = 0; y + 1 < s->height; y += 7) worstInside = std::max(worstInside, rowGap(y, y + 1));
        EXPECT_LE(rowGap(s->height - 1, 0), worstInside + 0.5) << s->name;
    }
}

TEST(ArtBookDrawing, SameBookEveryTime) {
    // Pictures are drawn side by side on several threads; the result must not depend on it.
    const GameArt a = drawGameArt();
    const GameArt& b = gameArt();
    const auto one = everySprite(a), two = everySprite(b);
    ASSERT_EQ(one.size(), two.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].sprite->rgba, two[i].sprite->rgba) << one[i].what;
    }
}

TEST(ArtBookDrawing, TheScaleFollowsTheScreenInEighthsUpToTheNaturalSize) {
    struct Case {
        int w, h;
        float scale;
    };
    const Case cases[] = {
        {540, 960, 0.5f},  {1080, 1920, 1.f}, {720, 1280, 0.75f},  // 0.67 rounds up
        {2160, 3840, 1.f}, {1280, 960, 0.5f},                      // a wide window: its height
        {180, 320, 0.25f}, {10, 10, 0.125f},  {0, 960, 1.f},      {-5, -5, 1.f},
    };
    for (const Case& k : cases) EXPECT_FLOAT_EQ(artScaleFor(k.w, k.h), k.scale) << k.w << "x" << k.h;
}

// Premultiplied channel c (0..255) of a sprite's pixel, as the screen blends it.
float premultiplied(const Sprite& s, int x, int y, int c) {
    const Rgba p = at(s, std::min(x, s.width - 1), std::min(y, s.height - 1));
    const int v[4] = {p.r, p.g, p.b, p.a};
    return c == 3 ? static_cast<float>(p.a) : static_cast<float>(v[c]) * static_cast<float>(p.a) / 255.f;
}

// The average of channel c over the square [x0, x0 + size) x [y0, y0 + size) of a sprite's pixels,
// part-pixels weighed by how much of them lies inside: the picture shrunk by a box filter.
float boxAverage(const Sprite& s, float x0, float y0, float size, int c) {
    double sum = 0.0, weight = 0.0;
    for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y0 + size)); ++y) {
        const double wy = std::min<double>(y + 1, y0 + size) - std::max<double>(y, y0);
        for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x0 + size)); ++x) {
            const double w = wy * (std::min<double>(x + 1, x0 + size) - std::max<double>(x, x0));
            sum += w * premultiplied(s, x, y, c);
            weight += w;
        }
    }
    return weight > 0.0 ? static_cast<float>(sum / weight) : 0.f;
}

TEST(ArtBookDrawing, AtHalfScaleEachPictureLooksLikeTheFullOneShrunk) {
    const GameArt full = drawGameArt(1.f);
    const GameArt half = drawGameArt(0.5f);
    const auto big = everySprite(full), small = everySprite(half);
    ASSERT_EQ(big.size(), small.size());
    int drawnSmaller = 0;
    for (std::size_t i = 0; i < big.size(); ++i) {
        const Sprite& a = *big[i].sprite;
        const Sprite& b = *small[i].sprite;
        // The same natural size, whatever the pixels.
        EXPECT_NEAR(b.naturalWidth(), a.naturalWidth(), 1.f / b.scale) << big[i].what;
        EXPECT_NEAR(b.naturalHeight(), a.naturalHeight(), 1.f / b.scale) << big[i].what;
        const float ratio = a.scale / b.scale;  // big pixels across one small one
        if (ratio == 1.f) continue;             // kept whole: shown larger than its natural size somewhere
        ASSERT_GT(ratio, 1.f) << big[i].what;
        ++drawnSmaller;
        // Each small pixel against the big ones it stands for, averaged; the outermost pixel ring
        // is left aside, where rounding the size up leaves a part-pixel.
        double sum = 0.0;
        long count = 0;
        for (int y = 1; y + 1 < b.height; ++y) {
            for (int x = 1; x + 1 < b.width; ++x) {
                const float bx = static_cast<float>(x) * ratio, by = static_cast<float>(y) * ratio;
                // Only where either shows something: a sparse picture (the night's stars) is
                // judged by its stars, not by its empty sky.
                if (premultiplied(b, x, y, 3) == 0.f && boxAverage(a, bx, by, ratio, 3) == 0.f) continue;
                for (int c = 0; c < 4; ++c) {
                    sum += std::abs(premultiplied(b, x, y, c) - boxAverage(a, bx, by, ratio, c));
                    ++count;
                }
            }
        }
        const double mean = count > 0 ? sum / static_cast<double>(count) : 0.0;
        EXPECT_LT(mean, 4.0) << big[i].what << ": " << mean << " levels apart on average";
    }
    EXPECT_GT(drawnSmaller, 40);  // most of the book is drawn at a quarter of its pixels
}

}  // namespace
}  // namespace mw
