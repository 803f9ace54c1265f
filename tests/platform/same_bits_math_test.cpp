#include "platform/scene/same_bits_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mw {
namespace {

// Distance in float steps between two floats of the same sign.
int ulps(float a, double exact) {
    const float e = static_cast<float>(exact);
    if (a == e) return 0;
    return static_cast<int>(std::fabs(std::nextafter(e, a) - e) > 0
                                ? std::fabs(a - e) / std::fabs(std::nextafter(e, a) - e)
                                : 1000);
}

TEST(SameBitsMath, StaysWithinAnUlpOfTheTrueValue) {
    for (float a = -2000.0f; a <= 2000.0f; a += 0.0137f) {
        ASSERT_LE(ulps(sameBitsSin(a), std::sin(static_cast<double>(a))), 1) << a;
        ASSERT_LE(ulps(sameBitsCos(a), std::cos(static_cast<double>(a))), 1) << a;
    }
    // The quadrants' edges and the values the game turns to most.
    const float pi = 3.14159265358979f;
    for (const float a :
         {0.0f, -0.0f, pi / 4, pi / 2, pi, 3 * pi / 2, 2 * pi, -pi / 2, 90 * pi / 180, 1e-20f}) {
        EXPECT_LE(ulps(sameBitsSin(a), std::sin(static_cast<double>(a))), 1) << a;
        EXPECT_LE(ulps(sameBitsCos(a), std::cos(static_cast<double>(a))), 1) << a;
    }
    EXPECT_EQ(sameBitsSin(0.0f), 0.0f);
    EXPECT_EQ(sameBitsCos(0.0f), 1.0f);
    // The bits a zero angle has always given (recorded runs were played with them): +0 even for -0.
    for (const float zero : {0.0f, -0.0f}) {
        EXPECT_FALSE(std::signbit(sameBitsSin(zero)));
        EXPECT_EQ(sameBitsCos(zero), 1.0f);
    }
}

TEST(SameBitsMath, GivesANumberForAnyAngle) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(std::isnan(sameBitsSin(inf)));
    EXPECT_TRUE(std::isnan(sameBitsCos(-inf)));
    EXPECT_TRUE(std::isnan(sameBitsSin(std::nanf(""))));
    for (const float huge : {3e8f, -7e8f, 1e12f, -3e38f}) {
        EXPECT_LE(std::fabs(sameBitsSin(huge)), 1.0f) << huge;
        EXPECT_LE(std::fabs(sameBitsCos(huge)), 1.0f) << huge;
    }
}

}  // namespace
}  // namespace mw
