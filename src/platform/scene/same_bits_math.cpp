#include "platform/scene/same_bits_math.h"

#include <cmath>

namespace mw {

namespace {

// pi/2 in two parts: the first has 33 significant bits, so k times it is exact for |k| < 2^20.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// Polynomials for |r| <= pi/4, in double (far more than a float needs).
double sinPolynomial(double r) {
    const double z = r * r;
    return r + r * z *
                   (-1.66666666666666324348e-01 +
                    z * (8.33333333332248946124e-03 +
                         z * (-1.98412698298579493134e-04 +
                              z * (2.75573137070700676789e-06 +
                                   z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
}

double cosPolynomial(double r) {
    const double z = r * r;
    return 1.0 - 0.5 * z +
           z * z *
               (4.16666666666666019037e-02 +
                z * (-1.38888888888741095749e-03 +
                     z * (2.48015872894767294178e-05 +
                          z * (-2.75573143513906633035e-07 +
                               z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
}

// The angle as r + k * pi/2 with |r| <= pi/4; the quadrant is k mod 4.
double reduce(double x, int& quadrant) {
    const double k = std::nearbyint(x * kTwoOverPi);
    const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    const long long whole = static_cast<long long>(k);
    quadrant = static_cast<int>(whole & 3);
    return r;
}

bool tooLarge(float radians) {
    return !(std::fabs(radians) < 1.0e9f);
}

}  // namespace

// Most of the game's transforms are not turned at all: an angle of nothing answers at once, with
// the very bits the polynomials give it (+0 for either zero, and exactly 1).
float sameBitsSin(float radians) {
    if (radians == 0) return 0.0f;
    if (tooLarge(radians)) return std::isfinite(radians) ? 0.0f : radians - radians;
    int q = 0;
    const double r = reduce(radians, q);
    const double v = q == 0   ? sinPolynomial(r)
                     : q == 1 ? cosPolynomial(r)
                     : q == 2 ? -sinPolynomial(r)
                              : -cosPolynomial(r);
    return static_cast<float>(v);
}

float sameBitsCos(float radians) {
    if (radians == 0) return 1.0f;
    if (tooLarge(radians)) return std::isfinite(radians) ? 1.0f : radians - radians;
    int q = 0;
    const double r = reduce(radians, q);
    const double v = q == 0   ? cosPolynomial(r)
                     : q == 1 ? -sinPolynomial(r)
                     : q == 2 ? -cosPolynomial(r)
                              : sinPolynomial(r);
    return static_cast<float>(v);
}

}  // namespace mw
