#include "platform/device/random.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

TEST(Random, IntegersNeverReachTheUpperBoundFloatsReachBothEnds) {
    Random r(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.range(40, 43);
        ASSERT_GE(v, 40);
        ASSERT_LT(v, 43);
        sawLow |= v == 40;
        sawHigh |= v == 42;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.range(5, 5), 5);  // an empty range gives its start
    EXPECT_EQ(r.range(5, 2), 5);

    // Both ends of a float range are drawn: count over a run long enough for 1 in 2^24.
    Random f(11);
    bool zero = false, one = false;
    for (int i = 0; i < 200'000'000 && !(zero && one); ++i) {
        const float v = f.range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        zero |= v == 0.0f;
        one |= v == 1.0f;
    }
    EXPECT_TRUE(zero);
    EXPECT_TRUE(one);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    Random a(3), b(3);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
}

}  // namespace
}  // namespace mw
