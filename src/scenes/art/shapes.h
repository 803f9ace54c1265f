#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// Shapes are signed distance functions: negative inside, positive outside, in the units of the
// coordinates they are given. The canvas turns the distance into anti-aliased coverage, so any
// shape can be filled, outlined, grown, softened into a shadow or combined with another.
namespace mw::art {

constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0.f, y = 0.f;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float length(Vec2 a) {
    return std::sqrt(dot(a, a));
}
inline Vec2 rotated(Vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Axis-aligned bounds of a shape in its own coordinates.
struct Box {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
};

constexpr float kFar = 1.0e6f;
constexpr Box kEverywhere{-kFar, -kFar, kFar, kFar};

constexpr Box grown(Box b, float r) {
    return {b.x0 - r, b.y0 - r, b.x1 + r, b.y1 + r};
}
inline Box united(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
inline Box common(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

struct Circle {
    Vec2 c;
    float r = 0.f;
    float distance(Vec2 p) const { return length(p - c) - r; }
    Box bounds() const { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
};

struct Ellipse {
    Vec2 c;
    float rx = 0.f, ry = 0.f;
    float distance(Vec2 p) const {
        // A close approximation of the true distance, exact on the axes and smooth everywhere.
        const float qx = (p.x - c.x) / rx, qy = (p.y - c.y) / ry;
        const float k0 = std::sqrt(qx * qx + qy * qy);
        const float k1 = std::sqrt(qx * qx / (rx * rx) + qy * qy / (ry * ry));
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1.f) / k1;
    }
    Box bounds() const { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
};

// A rectangle from (x0, y0) to (x1, y1) with corner radius r (clamped to fit).
struct RoundRect {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f, r = 0.f;
    float distance(Vec2 p) const {
        const float hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
        const float rr = std::min(r, std::min(hw, hh));
        const float qx = std::abs(p.x - (x0 + hw)) - hw + rr;
        const float qy = std::abs(p.y - (y0 + hh)) - hh + rr;
        const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - rr;
    }
    Box bounds() const { return {x0, y0, x1, y1}; }
};

// A thick line with round ends.
struct Capsule {
    Vec2 a, b;
    float r = 0.f;
    float distance(Vec2 p) const {
        const Vec2 pa = p - a, ba = b - a;
        const float len2 = dot(ba, ba);
        const float h = len2 > 0.f ? std::clamp(dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
        return length(pa - ba * h) - r;
    }
    Box bounds() const {
        return {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
                std::max(a.y, b.y) + r};
    }
};

// A band along the circle of radius r, of the given width, from angle a0 to a1 with round ends.
// Angles in radians: 0 points along +x and they grow toward +y (clockwise on screen, since y runs
// down). A span of 2 pi or more is a full ring.
struct Arc {
    Vec2 c;
    float r = 0.f, width = 0.f, a0 = 0.f, a1 = 2.f * kPi;
    float distance(Vec2 p) const {
        const Vec2 q = p - c;
        const float span = a1 - a0;
        if (span >= 2.f * kPi) return std::abs(length(q) - r) - width * 0.5f;
        const float mid = a0 + span * 0.5f;
        // Angle of q measured from the middle of the arc, in (-pi, pi].
        const Vec2 m = rotated(q, -mid);
        const float ang = std::atan2(m.y, m.x);
        if (std::abs(ang) <= span * 0.5f) return std::abs(length(q) - r) - width * 0.5f;
        const Vec2 e0 = c + Vec2{std::cos(a0), std::sin(a0)} * r;
        const Vec2 e1 = c + Vec2{std::cos(a1), std::sin(a1)} * r;
        return std::min(length(p - e0), length(p - e1)) - width * 0.5f;
    }
    Box bounds() const {
        const float e = r + width * 0.5f;
        return {c.x - e, c.y - e, c.x + e, c.y + e};
    }
};

// A closed polygon (either winding), its corners rounded by `round` (the outline grows by it).
struct Polygon {
    std::vector<Vec2> pts;
    float round = 0.f;
    float distance(Vec2 p) const;
    Box bounds() const;
};

// Parallel bands across the plane: `normal` is the unit direction across the bands.
struct Stripes {
    Vec2 normal{0.f, 1.f};
    float period = 20.f, width = 10.f, phase = 0.f;
    float distance(Vec2 p) const {
        const float t = dot(p, normal) + phase;
        const float m = t - std::floor(t / period) * period;
        return std::abs(m - period * 0.5f) - width * 0.5f;
    }
    Box bounds() const { return kEverywhere; }
};

// Wedges fanning out from a centre like sun rays: 4, 8, 12 or 16 of them, one along +x, each
// `spread` radians wide. The picture has the symmetry of a square, so a point is first folded into
// the first quarter and compared with the few rays there.
class Rays {
public:
    Rays(Vec2 centre, int count, float spread) : c_(centre) {
        const int n = std::clamp(count / 4, 1, 4) * 4;
        for (int i = 0; i <= n / 4; ++i) {
            const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(n);
            const auto k = static_cast<std::size_t>(i);
            dir_[k] = {std::cos(a), std::sin(a)};
            // Outward normals of the wedge's two edges.
            const float a0 = a - spread * 0.5f, a1 = a + spread * 0.5f;
            edge0_[k] = {std::sin(a0), -std::cos(a0)};
            edge1_[k] = {-std::sin(a1), std::cos(a1)};
        }
        inQuarter_ = n / 4 + 1;
    }
    float distance(Vec2 p) const {
        const Vec2 q{std::abs(p.x - c_.x), std::abs(p.y - c_.y)};
        std::size_t best = 0;
        float most = -kFar;
        for (std::size_t k = 0; k < inQuarter_; ++k) {
            const float d = dot(q, dir_[k]);
            if (d > most) {
                most = d;
                best = k;
            }
        }
        return std::max(dot(q, edge0_[best]), dot(q, edge1_[best]));
    }
    Box bounds() const { return kEverywhere; }

private:
    Vec2 c_;
    std::size_t inQuarter_ = 1;
    std::array<Vec2, 5> dir_{}, edge0_{}, edge1_{};
};

// A grid of dots; every other row is shifted by half a step when `staggered`.
struct Dots {
    float step = 30.f, r = 6.f;
    Vec2 origin;
    bool staggered = true;
    float distance(Vec2 p) const {
        const float row = std::floor((p.y - origin.y) / step + 0.5f);
        const float shift = staggered && static_cast<int>(row) % 2 != 0 ? step * 0.5f : 0.f;
        const float gx = p.x - origin.x - shift;
        const float dx = gx - std::floor(gx / step + 0.5f) * step;
        const float dy = p.y - origin.y - row * step;
        return std::sqrt(dx * dx + dy * dy) - r;
    }
    Box bounds() const { return kEverywhere; }
};

// A union of circles with a smooth blend between them (puffy clouds, smoke, bushes). Many circles
// are sorted into columns, so a point only looks at the circles near it; farther than `kReach` from
// every circle the distance is reported as kReach, which is all a fill or a shadow needs.
class Puff {
public:
    static constexpr float kReach = 40.f;

    Puff(std::vector<Circle> circles, float smooth);
    float distance(Vec2 p) const;
    Box bounds() const { return bounds_; }

private:
    float blend(const std::vector<Circle>& list, Vec2 p) const;

    std::vector<Circle> circles_;
    float smooth_;
    Box bounds_;
    float columnWidth_ = 0.f;
    std::vector<std::vector<Circle>> columns_;
};

template <class S>
struct Outlined {
    S s;
    float width;
    float distance(Vec2 p) const { return std::abs(s.distance(p)) - width * 0.5f; }
    Box bounds() const { return grown(s.bounds(), width * 0.5f); }
};

template <class S>
struct Grown {
    S s;
    float r;
    float distance(Vec2 p) const { return s.distance(p) - r; }
    Box bounds() const { return grown(s.bounds(), std::max(r, 0.f)); }
};

template <class S>
struct Moved {
    S s;
    Vec2 offset;
    float distance(Vec2 p) const { return s.distance(p - offset); }
    Box bounds() const {
        const Box b = s.bounds();
        return {b.x0 + offset.x, b.y0 + offset.y, b.x1 + offset.x, b.y1 + offset.y};
    }
};

template <class S>
struct Turned {
    S s;
    Vec2 pivot;
    float angle;
    float distance(Vec2 p) const { return s.distance(pivot + rotated(p - pivot, -angle)); }
    Box bounds() const {
        const Box b = s.bounds();
        if (b.x0 <= -kFar) return b;
        Box out{kFar, kFar, -kFar, -kFar};
        for (const Vec2 corner : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
            const Vec2 q = pivot + rotated(corner - pivot, angle);
            out = united(out, {q.x, q.y, q.x, q.y});
        }
        return out;
    }
};

template <class A, class B>
struct Union {
    A a;
    B b;
    float distance(Vec2 p) const { return std::min(a.distance(p), b.distance(p)); }
    Box bounds() const { return united(a.bounds(), b.bounds()); }
};

template <class A, class B>
struct Intersection {
    A a;
    B b;
    float distance(Vec2 p) const { return std::max(a.distance(p), b.distance(p)); }
    Box bounds() const { return common(a.bounds(), b.bounds()); }
};

template <class A, class B>
struct Difference {
    A a;
    B b;
    float distance(Vec2 p) const { return std::max(a.distance(p), -b.distance(p)); }
    Box bounds() const { return a.bounds(); }
};

template <class S>
Outlined<S> outline(const S& s, float width) {
    return {s, width};
}
template <class S>
Grown<S> grow(const S& s, float r) {
    return {s, r};
}
template <class S>
Moved<S> move(const S& s, float dx, float dy) {
    return {s, {dx, dy}};
}
template <class S>
Turned<S> turn(const S& s, Vec2 pivot, float angle) {
    return {s, pivot, angle};
}
template <class A, class B>
Union<A, B> unite(const A& a, const B& b) {
    return {a, b};
}
template <class A, class B>
Intersection<A, B> clip(const A& a, const B& b) {
    return {a, b};
}
template <class A, class B>
Difference<A, B> cut(const A& a, const B& b) {
    return {a, b};
}

// A star polygon with `points` tips, the first at `rotation`.
Polygon star(Vec2 c, float outer, float inner, int points, float rotation = -kPi / 2.f, float round = 0.f);

}  // namespace mw::art
