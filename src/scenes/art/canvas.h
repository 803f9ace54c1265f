#pragma once
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/sprite.h"
#include "scenes/art/color.h"
#include "scenes/art/shapes.h"

namespace mw::art {

// What a shape is filled with. Gradients run in the shape's own coordinates.
struct Paint {
    enum class Kind { Solid, Linear, Radial, Conic };
    struct Stop {
        float t;
        Color c;
    };

    static Paint solid(Color c);
    static Paint linear(Vec2 from, Vec2 to, Color c0, Color c1);
    static Paint radial(Vec2 centre, float radius, Color inner, Color outer);
    // Sweeps clockwise from `startAngle` through a full turn.
    static Paint conic(Vec2 centre, float startAngle, Color c0, Color c1);
    // Adds a colour stop at t in (0, 1) between the end colours.
    Paint& stop(float t, Color c);

    // Premultiplied colour at p.
    Color at(Vec2 p) const {
        if (kind == Kind::Solid) return stops[0].c;
        if (kind == Kind::Linear && count == 2) {
            const float t = std::clamp(dot(p - p0, p1), 0.f, 1.f);
            return mix(stops[0].c, stops[1].c, t);
        }
        return sample(p);
    }
    Color sample(Vec2 p) const;

    Kind kind = Kind::Solid;
    Vec2 p0, p1;
    float radius = 1.f, angle = 0.f;
    std::array<Stop, 6> stops{};
    int count = 1;
};

// How a fill meets what is already drawn.
enum class Blend {
    Over,   // ordinary painting
    Atop,   // paints only where something is drawn already, keeping its alpha
    Erase,  // removes what lies under the shape
};

// A premultiplied float RGBA surface with a current transform (translate, rotate, uniform scale).
// It is `width` x `height` units drawn at `pixelScale` pixels a unit: everything drawn on it is
// given in units, so one drawing serves every screen, at a quarter of the pixels on a half-size one.
class Canvas {
public:
    Canvas(int width, int height, float pixelScale = 1.f);

    // Pixels across and down.
    int width() const { return width_; }
    int height() const { return height_; }
    float pixelScale() const { return pixelScale_; }

    void save() { stack_.push_back(xf_); }
    void restore();
    void translate(float x, float y);
    void rotate(float radians);
    void scale(float s);
    void mirrorX();  // flips the x axis of what follows

    template <class S>
    void fill(const S& shape, const Paint& paint, float soft = 0.f, Blend blend = Blend::Over,
              float opacity = 1.f);
    template <class S>
    void fill(const S& shape, Color c, float soft = 0.f, Blend blend = Blend::Over) {
        fill(shape, Paint::solid(c), soft, blend);
    }
    template <class S>
    void stroke(const S& shape, float width, Color c) {
        fill(outline(shape, width), Paint::solid(c));
    }
    // A soft shadow of the shape, moved by (dx, dy) and blurred over `blur` units, for a shape that is
    // filled opaquely right after: the part deep under the shape itself is left out, unseen anyway.
    template <class S>
    void shadow(const S& shape, float dx, float dy, float blur, Color c) {
        fill(cut(move(shape, dx, dy), grow(shape, -(blur + 2.f))), Paint::solid(c), blur);
    }

    // Draws another canvas of the same pixel scale with its top-left corner moved by (dx, dy)
    // units, ignoring the transform.
    void composite(const Canvas& src, float dx, float dy, float opacity = 1.f);
    // Draws another canvas through the current transform, its centre at (x, y), its units scaled by `s`.
    void place(const Canvas& src, float x, float y, float s, float opacity = 1.f);
    void flipX();
    // Softens the whole picture: two box passes of the given radius in units, a soft tent-like
    // falloff.
    void blur(float radius);

    // Straight colour of one pixel (for tests and checks).
    Color pixel(int x, int y) const;
    float alpha(int x, int y) const { return px_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3]; }
    // Premultiplied RGBA of one pixel, for effects that work on every pixel.
    float* raw(int x, int y) { return &px_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }

    SpriteRef toSprite(std::string name) const;

private:
    struct Affine {
        float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;  // world = [a b; c d] local + t
    };
    Vec2 toLocal(float x, float y) const {
        const float u = x - xf_.tx, v = y - xf_.ty;
        return {inv_.a * u + inv_.b * v, inv_.c * u + inv_.d * v};
    }
    void refresh();
    // Pixel range covered by a local-space box, clamped to the canvas.
    void pixelRange(Box local, int& x0, int& y0, int& x1, int& y1) const;
    void put(float* dst, const Color& premul, float cover, Blend blend) const {
        const float sr = premul.r * cover, sg = premul.g * cover, sb = premul.b * cover,
                    sa = premul.a * cover;
        switch (blend) {
            case Blend::Over: {
                if (sa >= 1.f) {
                    dst[0] = sr;
                    dst[1] = sg;
                    dst[2] = sb;
                    dst[3] = 1.f;
                    break;
                }
                const float k = 1.f - sa;
                dst[0] = sr + dst[0] * k;
                dst[1] = sg + dst[1] * k;
                dst[2] = sb + dst[2] * k;
                dst[3] = sa + dst[3] * k;
                break;
            }
            case Blend::Atop: {
                const float da = dst[3], k = 1.f - sa;
                dst[0] = sr * da + dst[0] * k;
                dst[1] = sg * da + dst[1] * k;
                dst[2] = sb * da + dst[2] * k;
                break;
            }
            case Blend::Erase: {
                const float k = 1.f - sa;
                for (int i = 0; i < 4; ++i) dst[i] *= k;
                break;
            }
        }
    }

    int width_, height_;
    float pixelScale_;
    std::vector<float> px_;
    Affine xf_, inv_;
    float scale_ = 1.f;
    std::vector<Affine> stack_;
};

template <class S>
void Canvas::fill(const S& shape, const Paint& paint, float soft, Blend blend, float opacity) {
    const float softPx = soft * scale_;
    // Edges are smoothed over at least one pixel; a soft fill over twice its softness.
    const float half = std::max(softPx, 0.5f);
    const float invSpan = 1.f / (2.f * half);
    const bool smooth = softPx > 0.5f;
    int x0, y0, x1, y1;
    pixelRange(grown(shape.bounds(), half / scale_ + 1.f), x0, y0, x1, y1);
    const bool flat = paint.kind == Paint::Kind::Solid;
    const Color flatColor = paint.at({});
    // Work in tiles: one distance at the middle of a tile tells whether the whole tile is clear of
    // the shape or deep inside it, since a distance changes no faster than the position. The margin
    // allows for the shapes whose distance is only close to true (ellipses, smooth blends).
    constexpr int kTile = 16;
    const float reach = static_cast<float>(kTile) * 0.7072f * 1.3f + half;
    for (int ty = y0; ty < y1; ty += kTile) {
        const int tyEnd = std::min(ty + kTile, y1);
        for (int tx = x0; tx < x1; tx += kTile) {
            const int txEnd = std::min(tx + kTile, x1);
            const float mx = 0.5f * static_cast<float>(tx + txEnd),
                        my = 0.5f * static_cast<float>(ty + tyEnd);
            const float dm = shape.distance(toLocal(mx, my)) * scale_;
            if (dm >= reach) continue;
            const bool inside = dm <= -reach;
            for (int y = ty; y < tyEnd; ++y) {
                float* px = &px_[(static_cast<std::size_t>(y) * width_ + tx) * 4];
                for (int x = tx; x < txEnd; ++x, px += 4) {
                    const Vec2 p = toLocal(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    float cover = 1.f;
                    if (!inside) {
                        const float d = shape.distance(p) * scale_;
                        if (d >= half) continue;
                        if (d > -half) {
                            cover = (half - d) * invSpan;
                            if (smooth) cover = cover * cover * (3.f - 2.f * cover);
                        }
                    }
                    put(px, flat ? flatColor : paint.at(p), cover * opacity, blend);
                }
            }
        }
    }
}

}  // namespace mw::art
