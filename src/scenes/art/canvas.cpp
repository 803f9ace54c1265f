/*
 * Draws flat vector shapes into a float RGBA surface and turns the result into an 8-bit sprite.
 * Shapes answer with a signed distance, negative inside, and paints with a colour at a point; the
 * canvas maps pixels back into the shape's coordinates and blends the colour in by how far inside
 * they lie. Colours stay premultiplied from the moment a paint is made until pixel() or toSprite()
 * divides the alpha out again, so blurring, resampling and blending can work on plain weighted
 * sums. The transform is kept together with its inverse and its scale, and these must be renewed
 * whenever its matrix changes.
 */
#include "scenes/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace mw::art {

namespace {

// Mixing premultiplied stops keeps the hidden colour of a clear one from showing: white at alpha 0
// becomes all zeros and adds nothing to the colours between.
Color premultiplied(Color c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

}  // namespace

// ---- shapes -------------------------------------------------------------------------------------

float Polygon::distance(Vec2 p) const {
    // Finds the nearest edge and, in the same loop, whether p is inside. Squared lengths are
    // compared so that one root at the end is enough. Fewer than three points enclose nothing, so
    // the answer is far away and nothing is drawn.
    const std::size_t n = pts.size();
    if (n < 3) return kFar;
    float best = dot(p - pts[0], p - pts[0]);
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 e = pts[j] - pts[i];
        const Vec2 w = p - pts[i];
        const float len2 = dot(e, e);
        // h is the position along the edge of the point nearest to p, held to its ends. Two equal
        // points make an edge of length zero, which is treated as a single point instead of
        // dividing by zero.
        const float h = len2 > 0.f ? std::clamp(dot(w, e) / len2, 0.f, 1.f) : 0.f;
        const Vec2 b = w - e * h;
        best = std::min(best, dot(b, b));
        // Even-odd test with a ray from p toward larger x. All three true is an edge crossing it
        // with rising y, all three false one with falling y; either flips `inside`. Using >= at
        // one end and < at the other counts a corner shared by two edges once.
        const bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    // Taking `round` off pushes the outline outward by that much, which rounds the corners;
    // bounds() grows by the same amount to match.
    return (inside ? -std::sqrt(best) : std::sqrt(best)) - round;
}

Box Polygon::bounds() const {
    Box b{kFar, kFar, -kFar, -kFar};
    for (const Vec2 q : pts) b = united(b, {q.x, q.y, q.x, q.y});
    return grown(b, round);
}

// Beyond eight circles, the width is split into 32 columns, each with its own list of the circles
// that can matter there, so distance() need not visit them all. A circle may be in several lists.
// The lists keep the original order, because blend() can give a different result for another
// order.
Puff::Puff(std::vector<Circle> circles, float smooth) : circles_(std::move(circles)), smooth_(smooth) {
    bounds_ = {kFar, kFar, -kFar, -kFar};
    for (const Circle& c : circles_) bounds_ = united(bounds_, c.bounds());
    if (circles_.size() <= 8) return;
    constexpr int kColumns = 32;
    // At least one unit wide, so that distance() never divides by zero: a puff 320 units across
    // gets columns of 10, one 16 across gets columns of 1.
    columnWidth_ = std::max((bounds_.x1 - bounds_.x0) / kColumns, 1.f);
    columns_.resize(kColumns);
    for (int i = 0; i < kColumns; ++i) {
        // The column is widened on both sides by kReach and the smoothing width, so a circle left
        // out is too far off to change a distance below kReach.
        const float x0 = bounds_.x0 + columnWidth_ * static_cast<float>(i) - kReach - smooth_;
        const float x1 = x0 + columnWidth_ + 2.f * (kReach + smooth_);
        for (const Circle& c : circles_) {
            if (c.c.x + c.r >= x0 && c.c.x - c.r <= x1) columns_[static_cast<std::size_t>(i)].push_back(c);
        }
    }
}

float Puff::blend(const std::vector<Circle>& list, Vec2 p) const {
    float d = kFar;
    for (const Circle& c : list) {
        const float e = c.distance(p);
        if (smooth_ > 0.f) {
            // Polynomial smooth minimum: the circles melt into one another over `smooth` units.
            const float h = std::max(smooth_ - std::abs(d - e), 0.f) / smooth_;
            // Where two distances are equal, h is 1 and the result sinks by a quarter of
            // `smooth_`: two circles both 3 away with a smoothing of 8 give 1. The first circle
            // meets kFar, so h is 0 and its distance is taken as it is.
            d = std::min(d, e) - h * h * smooth_ * 0.25f;
        } else {
            d = std::min(d, e);
        }
    }
    return d;
}

// With columns in use the answer is capped at kReach, since a farther circle may not be in the
// list. Small puffs have no columns and give the uncapped value.
float Puff::distance(Vec2 p) const {
    if (columns_.empty()) return blend(circles_, p);
    const float col = std::floor((p.x - bounds_.x0) / columnWidth_);
    if (col < 0.f || col >= static_cast<float>(columns_.size())) {
        // Beyond the outer columns only the circles of the nearest one can be within reach.
        const std::size_t edge = col < 0.f ? 0 : columns_.size() - 1;
        return std::min(blend(columns_[edge], p), kReach);
    }
    return std::min(blend(columns_[static_cast<std::size_t>(col)], p), kReach);
}

// Alternates outer and inner corners, starting with an outer one at `rotation`. Five points make
// ten corners, 36 degrees apart.
Polygon star(Vec2 c, float outer, float inner, int points, float rotation, float round) {
    Polygon poly;
    poly.round = round;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = rotation + kPi * static_cast<float>(i) / static_cast<float>(points);
        poly.pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return poly;
}

// ---- paint --------------------------------------------------------------------------------------

Paint Paint::solid(Color c) {
    // `count` stays at 1, by which stop() knows that there is no gradient to add to.
    Paint p;
    p.stops[0] = {0.f, premultiplied(c)};
    return p;
}

// p1 holds the direction divided by its squared length, so that a dot product alone gives t. From
// y = 0 to y = 50 it is (0, 0.02), and a point at y = 25 gets 0.5. If both ends coincide it is
// zero and the first colour is used throughout.
Paint Paint::linear(Vec2 from, Vec2 to, Color c0, Color c1) {
    Paint p;
    p.kind = Kind::Linear;
    p.p0 = from;
    p.p1 = to - from;
    const float len2 = dot(p.p1, p.p1);
    p.p1 = len2 > 0.f ? p.p1 * (1.f / len2) : Vec2{};
    p.stops[0] = {0.f, premultiplied(c0)};
    p.stops[1] = {1.f, premultiplied(c1)};
    p.count = 2;
    return p;
}

Paint Paint::radial(Vec2 centre, float radius, Color inner, Color outer) {
    Paint p;
    p.kind = Kind::Radial;
    p.p0 = centre;
    p.radius = std::max(radius, 1e-3f);
    p.stops[0] = {0.f, premultiplied(inner)};
    p.stops[1] = {1.f, premultiplied(outer)};
    p.count = 2;
    return p;
}

// The end colours are not blended into each other: at `startAngle` the sweep jumps from c1 back to
// c0 unless they are equal.
Paint Paint::conic(Vec2 centre, float startAngle, Color c0, Color c1) {
    Paint p;
    p.kind = Kind::Conic;
    p.p0 = centre;
    p.angle = startAngle;
    p.stops[0] = {0.f, premultiplied(c0)};
    p.stops[1] = {1.f, premultiplied(c1)};
    p.count = 2;
    return p;
}

Paint& Paint::stop(float t, Color c) {
    // A solid paint, or one that already has its six stops, is left unchanged, so a gradient has
    // room for four stops between its ends.
    if (count < 2 || count >= static_cast<int>(stops.size())) return *this;
    // Keep the stops sorted; the last one stays at t = 1.
    int i = count - 1;
    while (i > 0 && stops[i - 1].t > t) --i;
    // Moves the later stops up by one. Adding 0.3 to stops at 0, 0.6 and 1 gives i = 1, and 0.6
    // and 1 move to places 2 and 3. A stop at an equal t goes after the one already there.
    for (int k = count; k > i; --k) stops[k] = stops[k - 1];
    stops[i] = {std::clamp(t, 0.f, 1.f), premultiplied(c)};
    ++count;
    return *this;
}

Color Paint::sample(Vec2 p) const {
    float t = 0.f;
    switch (kind) {
        case Kind::Solid:
            return stops[0].c;
        case Kind::Linear:
            t = dot(p - p0, p1);
            break;
        case Kind::Radial:
            t = length(p - p0) / radius;
            break;
        case Kind::Conic: {
            const float a = std::atan2(p.y - p0.y, p.x - p0.x) - angle;
            t = a / (2.f * kPi);
            // Brings the turn into 0 to 1 whatever the sign of the angle: a quarter turn before
            // the start is -0.25 and becomes 0.75.
            t -= std::floor(t);
            break;
        }
    }
    if (t <= stops[0].t) return stops[0].c;
    // Takes the first stop at or beyond t and mixes it with the one before. Two stops at the same
    // t make a hard edge: the first holds up to that point, the second from just past it.
    for (int i = 1; i < count; ++i) {
        if (t <= stops[i].t) {
            const float span = stops[i].t - stops[i - 1].t;
            return mix(stops[i - 1].c, stops[i].c, span > 0.f ? (t - stops[i - 1].t) / span : 1.f);
        }
    }
    return stops[count - 1].c;
}

// ---- canvas -------------------------------------------------------------------------------------

namespace {

// Rounds up so that a part pixel is kept: 15 units at 1.5 are 22.5 and take 23 pixels. The small
// amount taken off stops a rounding error just above a whole number from adding a pixel.
int pixelsFor(int units, float scale) {
    return std::max(static_cast<int>(std::ceil(static_cast<float>(units) * scale - 1e-3f)), 1);
}

}  // namespace

Canvas::Canvas(int width, int height, float pixelScale)
    : width_(pixelsFor(width, pixelScale > 0.f ? pixelScale : 1.f)),
      height_(pixelsFor(height, pixelScale > 0.f ? pixelScale : 1.f)),
      pixelScale_(pixelScale > 0.f ? pixelScale : 1.f),
      px_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0.f) {
    // The pixel scale becomes the first transform, so that drawing is given in units from then on.
    // At 1 the default identity already serves.
    if (pixelScale_ != 1.f) scale(pixelScale_);
}

// An extra restore() with nothing saved does nothing. The stack holds the forward transform alone,
// so the inverse and the scale are worked out again.
void Canvas::restore() {
    if (stack_.empty()) return;
    xf_ = stack_.back();
    stack_.pop_back();
    refresh();
}

// The move is along the current, possibly turned and scaled, axes. No refresh() is needed: the
// inverse covers just the matrix, and toLocal() takes tx and ty off itself.
void Canvas::translate(float x, float y) {
    xf_.tx += xf_.a * x + xf_.b * y;
    xf_.ty += xf_.c * x + xf_.d * y;
}

void Canvas::rotate(float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    // Each new entry needs two old ones, so the old matrix is copied before it is overwritten.
    // Positive angles turn the x axis toward the y axis.
    const Affine m = xf_;
    xf_.a = m.a * cs + m.b * sn;
    xf_.b = -m.a * sn + m.b * cs;
    xf_.c = m.c * cs + m.d * sn;
    xf_.d = -m.c * sn + m.d * cs;
    refresh();
}

// The offset is left alone, so scaling is about the current origin, not the corner of the canvas.
void Canvas::scale(float s) {
    xf_.a *= s;
    xf_.b *= s;
    xf_.c *= s;
    xf_.d *= s;
    refresh();
}

void Canvas::mirrorX() {
    xf_.a = -xf_.a;
    xf_.c = -xf_.c;
    refresh();
}

// Must follow any change to a, b, c or d. The root of the determinant is the number of pixels per
// unit because the transforms offered scale both axes alike; mirroring makes it negative, hence
// the abs. A scale of 2 gives 4, so scale_ is 2. A matrix with almost no area gets a zero inverse
// instead of a division by zero.
void Canvas::refresh() {
    const float det = xf_.a * xf_.d - xf_.b * xf_.c;
    const float k = std::abs(det) > 1e-12f ? 1.f / det : 0.f;
    inv_ = {xf_.d * k, -xf_.b * k, -xf_.c * k, xf_.a * k, 0.f, 0.f};
    scale_ = std::sqrt(std::abs(det));
}

void Canvas::pixelRange(Box local, int& x0, int& y0, int& x1, int& y1) const {
    float bx0 = kFar, by0 = kFar, bx1 = -kFar, by1 = -kFar;
    // A box without limits, as a shape that covers everything may have, takes the whole canvas.
    if (local.x0 <= -kFar || local.y0 <= -kFar || local.x1 >= kFar || local.y1 >= kFar) {
        bx0 = 0.f;
        by0 = 0.f;
        bx1 = static_cast<float>(width_);
        by1 = static_cast<float>(height_);
    } else {
        // All four corners are mapped, since under a rotation any of them can be the outermost.
        for (const Vec2 q : {Vec2{local.x0, local.y0}, Vec2{local.x1, local.y0}, Vec2{local.x0, local.y1},
                             Vec2{local.x1, local.y1}}) {
            const float wx = xf_.a * q.x + xf_.b * q.y + xf_.tx;
            const float wy = xf_.c * q.x + xf_.d * q.y + xf_.ty;
            bx0 = std::min(bx0, wx);
            by0 = std::min(by0, wy);
            bx1 = std::max(bx1, wx);
            by1 = std::max(by1, wy);
        }
    }
    // The ends x1 and y1 are exclusive, with a pixel to spare: 2.3 to 7.6 gives 2 and 9. A box
    // wholly off the canvas gives equal ends, so the caller's loops do not run.
    x0 = std::clamp(static_cast<int>(std::floor(bx0)), 0, width_);
    y0 = std::clamp(static_cast<int>(std::floor(by0)), 0, height_);
    x1 = std::clamp(static_cast<int>(std::ceil(bx1)) + 1, 0, width_);
    y1 = std::clamp(static_cast<int>(std::ceil(by1)) + 1, 0, height_);
}

void Canvas::composite(const Canvas& src, float unitsX, float unitsY, float opacity) {
    // The offset is rounded to whole pixels, so the source is copied without resampling and stays
    // sharp: 10 units at a scale of 1.5 move it by 15 pixels.
    const int dx = static_cast<int>(std::lround(unitsX * pixelScale_)),
              dy = static_cast<int>(std::lround(unitsY * pixelScale_));
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(width_, dx + src.width_), y1 = std::min(height_, dy + src.height_);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float* s = &src.px_[(static_cast<std::size_t>(y - dy) * src.width_ + (x - dx)) * 4];
            put(raw(x, y), {s[0], s[1], s[2], s[3]}, opacity, Blend::Over);
        }
    }
}

void Canvas::place(const Canvas& src, float x, float y, float s, float opacity) {
    // The source's pixels in this canvas's units.
    const float k = s / src.pixelScale_;
    // Half the source's size in this canvas's units. A source 300 pixels wide at 1.5 pixels a
    // unit, with s = 1, reaches 100 units to either side of x. `s` must not be zero, as its
    // inverse is needed below.
    const float hw = static_cast<float>(src.width_) * 0.5f * k,
                hh = static_cast<float>(src.height_) * 0.5f * k;
    int x0, y0, x1, y1;
    pixelRange({x - hw, y - hh, x + hw, y + hh}, x0, y0, x1, y1);
    const float inv = 1.f / k;
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const Vec2 p = toLocal(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
            // Bilinear sample of the source at the matching point.
            const float sx = (p.x - x) * inv + static_cast<float>(src.width_) * 0.5f - 0.5f;
            // The last 0.5 is there because a source pixel's value belongs to its centre, so a
            // point on the centre of pixel 0 must come out as 0.
            const float sy = (p.y - y) * inv + static_cast<float>(src.height_) * 0.5f - 0.5f;
            const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            // -1 is let through: such a point still touches the first row or column, which gives
            // the picture a soft border.
            if (ix < -1 || iy < -1 || ix >= src.width_ || iy >= src.height_) continue;
            const float fx = sx - static_cast<float>(ix), fy = sy - static_cast<float>(iy);
            Color acc{0.f, 0.f, 0.f, 0.f};
            // Bit 0 of k picks the column and bit 1 the row of the four neighbours. With fx = 0.25
            // and fy = 0.5 their weights are 0.375, 0.125, 0.375 and 0.125. Neighbours outside the
            // source add nothing and so count as clear.
            for (int k = 0; k < 4; ++k) {
                const int qx = ix + (k & 1), qy = iy + (k >> 1);
                if (qx < 0 || qy < 0 || qx >= src.width_ || qy >= src.height_) continue;
                const float w = ((k & 1) ? fx : 1.f - fx) * ((k >> 1) ? fy : 1.f - fy);
                const float* q = &src.px_[(static_cast<std::size_t>(qy) * src.width_ + qx) * 4];
                acc.r += q[0] * w;
                acc.g += q[1] * w;
                acc.b += q[2] * w;
                acc.a += q[3] * w;
            }
            if (acc.a > 0.f) put(raw(px, py), acc, opacity, Blend::Over);
        }
    }
}

// Mirrors the pixels already drawn, unlike mirrorX(), which changes what is drawn next. The middle
// column of an odd width stays where it is.
void Canvas::flipX() {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_ / 2; ++x) {
            float* a = raw(x, y);
            float* b = raw(width_ - 1 - x, y);
            for (int i = 0; i < 4; ++i) std::swap(a[i], b[i]);
        }
    }
}

void Canvas::blur(float units) {
    if (units <= 0.f) return;
    const int radius = std::max(1, static_cast<int>(std::lround(units * pixelScale_)));
    const int longest = std::max(width_, height_);
    std::vector<float> line(static_cast<std::size_t>(longest) * 4);
    // One running-sum pass along a row or a column; samples past the edge count as clear.
    auto pass = [&](float* start, int count, int stride) {
        // The line is copied first because the results are written over it while the old values
        // are still being added and dropped. The stride counts floats: 4 along a row, four times
        // the width down a column.
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < 4; ++k) line[static_cast<std::size_t>(i) * 4 + k] = start[i * stride + k];
        }
        float sum[4] = {0.f, 0.f, 0.f, 0.f};
        const float inv = 1.f / static_cast<float>(2 * radius + 1);
        // Loads all but the last sample of the first window; the loop below adds it. With a radius
        // of 2, samples 0 and 1 go in here and 2 at i = 0, and the sum is divided by 5 even though
        // two places lie off the edge.
        for (int i = 0; i < std::min(radius, count); ++i)
            for (int k = 0; k < 4; ++k) sum[k] += line[static_cast<std::size_t>(i) * 4 + k];
        for (int i = 0; i < count; ++i) {
            const int add = i + radius, drop = i - radius - 1;
            for (int k = 0; k < 4; ++k) {
                if (add < count) sum[k] += line[static_cast<std::size_t>(add) * 4 + k];
                if (drop >= 0) sum[k] -= line[static_cast<std::size_t>(drop) * 4 + k];
                // Repeated adding and dropping can leave a tiny negative rest, which must not get
                // into a colour or an alpha.
                start[i * stride + k] = std::max(sum[k] * inv, 0.f);
            }
        }
    };
    // A box blur applied twice has a tent-shaped falloff. Rows and columns can be done one after
    // the other because a box is separable.
    for (int round = 0; round < 2; ++round) {
        for (int y = 0; y < height_; ++y) pass(raw(0, y), width_, 4);
        for (int x = 0; x < width_; ++x) pass(raw(x, 0), height_, width_ * 4);
    }
}

Color Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kClear;
    const float* p = &px_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // Nothing can be divided out of a clear pixel, so it is reported as kClear.
    if (p[3] <= 0.f) return kClear;
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

SpriteRef Canvas::toSprite(std::string name) const {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = width_;
    sprite->height = height_;
    sprite->scale = pixelScale_;
    sprite->edgesFilled = true;  // below, clear pixels next to drawn ones take their colour
    sprite->rgba.resize(px_.size());
    std::uint8_t* out = sprite->rgba.data();
    // Half of one 8-bit step: an alpha at or below it counts as clear, and one above it rounds to
    // at least 1.
    constexpr float kClearAlpha = 0.5f / 255.f;
    const std::size_t count = static_cast<std::size_t>(width_) * height_;
    const std::size_t w = static_cast<std::size_t>(width_);

    // Straight colour from premultiplied; clear pixels come out as zero. Plain loops over
    // unaliased buffers, so the compiler can run them several pixels at a time.
    std::vector<std::uint8_t> drawn(count), across(count), near(count);
    {
        const float* __restrict src = px_.data();
        std::uint8_t* __restrict dst = out;
        std::uint8_t* __restrict on = drawn.data();
        for (std::size_t i = 0; i < count; ++i) {
            const float a = src[i * 4 + 3];
            const bool lit = a > kClearAlpha;
            // Undoes the premultiplying and scales to bytes in one factor. Red 0.25 at alpha 0.5
            // has k = 510 and comes out as 128. The cap below catches a colour that is slightly
            // larger than its alpha.
            const float k = lit ? 255.f / a : 0.f;
            dst[i * 4] = static_cast<std::uint8_t>(std::min(src[i * 4] * k, 255.f) + 0.5f);
            dst[i * 4 + 1] = static_cast<std::uint8_t>(std::min(src[i * 4 + 1] * k, 255.f) + 0.5f);
            dst[i * 4 + 2] = static_cast<std::uint8_t>(std::min(src[i * 4 + 2] * k, 255.f) + 0.5f);
            dst[i * 4 + 3] = static_cast<std::uint8_t>(lit ? std::min(a, 1.f) * 255.f + 0.5f : 0.f);
            on[i] = lit ? 1 : 0;
        }
    }
    // Which clear pixels have a drawn pixel among their eight neighbours: across, then down.
    for (std::size_t y = 0; y < static_cast<std::size_t>(height_); ++y) {
        const std::uint8_t* __restrict d = &drawn[y * w];
        std::uint8_t* __restrict a = &across[y * w];
        // The ends are done apart from the middle so that no neighbour outside the row is read; a
        // picture one pixel wide has no neighbour at all.
        a[0] = d[0] | (w > 1 ? d[1] : 0);
        for (std::size_t x = 1; x + 1 < w; ++x) a[x] = d[x - 1] | d[x] | d[x + 1];
        if (w > 1) a[w - 1] = d[w - 2] | d[w - 1];
    }
    for (std::size_t y = 0; y < static_cast<std::size_t>(height_); ++y) {
        // The top and bottom rows use themselves in place of the row that is not there, which adds
        // nothing new.
        const std::uint8_t* __restrict up = &across[(y > 0 ? y - 1 : y) * w];
        const std::uint8_t* __restrict mid = &across[y * w];
        const std::uint8_t* __restrict down =
            &across[(y + 1 < static_cast<std::size_t>(height_) ? y + 1 : y) * w];
        const std::uint8_t* __restrict d = &drawn[y * w];
        std::uint8_t* __restrict n = &near[y * w];
        // The last term keeps clear pixels only, and relies on `drawn` holding just 0 or 1.
        for (std::size_t x = 0; x < w; ++x) n[x] = (up[x] | mid[x] | down[x]) & (d[x] ^ 1);
    }
    // A clear pixel next to drawn ones takes their colour (keeping alpha 0), so the renderer's
    // filtering at the edge of a picture does not darken it toward black.
    for (int y = 0; y < height_; ++y) {
        const int ya = std::max(y - 1, 0), yb = std::min(y + 1, height_ - 1);
        for (int x = 0; x < width_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
            if (!near[i]) continue;
            float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
            for (int ny = ya; ny <= yb; ++ny) {
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width_ - 1); ++nx) {
                    // Read from the float pixels and not from `out`, so a colour filled in here
                    // cannot spread on to the next clear pixel.
                    const float* q =
                        &px_[(static_cast<std::size_t>(ny) * w + static_cast<std::size_t>(nx)) * 4];
                    r += q[0];
                    g += q[1];
                    b += q[2];
                    a += q[3];
                }
            }
            if (a <= 0.f) continue;
            // Dividing summed premultiplied colour by summed alpha lets faint neighbours count for
            // less: opaque red beside blue at alpha 0.5 gives k = 170 and the colour (170, 0, 85).
            const float k = 255.f / a;
            out[i * 4] = static_cast<std::uint8_t>(std::min(r * k, 255.f) + 0.5f);
            out[i * 4 + 1] = static_cast<std::uint8_t>(std::min(g * k, 255.f) + 0.5f);
            out[i * 4 + 2] = static_cast<std::uint8_t>(std::min(b * k, 255.f) + 0.5f);
        }
    }
    return sprite;
}

}  // namespace mw::art
