/*
 * Checks keyed curves against values worked out by hand. A key takes a time, a value, an
 * in-tangent and an out-tangent, and evaluation between two keys follows the cubic Hermite through
 * them. The second test covers the ready-made shapes and the degenerate input: no keys, a
 * constant, a NaN time and a repeated key time.
 */
#include "platform/ui/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mw {
namespace {

TEST(UiCurve, EvaluatesKeysSegmentsAndBeyond) {
    // Given out of order: (2, 1) with in-tangent -1 and (0, 0) with out-tangent 2.
    Curve c;
    c.addKey(2, 1, -1, 0);
    c.addKey(0, 0, 0, 2);
    struct Case {
        float t, value;
    };
    const Case cases[] = {
        {0, 0},          {2, 1},  // at the keys
        {1, 1.25f},               // Hermite midpoint: 0.5*0 + 0.125*2*2 + 0.5*1 + (-0.125)*2*(-1)
        {0.5f, 0.8125f},          // s = 0.25: 0.140625*2*2 + 0.15625*1 + (-0.046875)*2*(-1)
        {-3, 0},         {7, 1},  // held outside the keys
    };
    for (const Case& k : cases) EXPECT_NEAR(c.evaluate(k.t), k.value, 1e-5f) << "t = " << k.t;
}

TEST(UiCurve, HelpersAndDegenerateCurves) {
    const Curve line = Curve::linear(0, 0, 2, 10);
    EXPECT_NEAR(line.evaluate(0.5f), 2.5f, 1e-5f);
    EXPECT_NEAR(line.evaluate(1.5f), 7.5f, 1e-5f);

    const Curve ease = Curve::easeInOut(0, 0, 1, 1);
    // With s = 0.25: 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_NEAR(ease.evaluate(0.25f), 0.15625f, 1e-5f);  // 3s² - 2s³
    EXPECT_NEAR(ease.evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(ease.evaluate(0.1f), 0.1f);  // starts softly

    EXPECT_EQ(Curve().evaluate(0.5f), 0);
    EXPECT_EQ(Curve::constant(3).evaluate(-1), 3);
    EXPECT_EQ(Curve::constant(3).evaluate(9), 3);
    // A NaN time gives 0 even though this curve has keys, so the NaN does not spread to the
    // caller.
    EXPECT_EQ(ease.evaluate(std::numeric_limits<float>::quiet_NaN()), 0);

    Curve replaced = Curve::linear(0, 0, 1, 1);
    replaced.addKey(1, 5, 0, 0);  // same time: replaces
    EXPECT_EQ(replaced.keys().size(), 2u);
    EXPECT_EQ(replaced.evaluate(1), 5);
}

}  // namespace
}  // namespace mw
