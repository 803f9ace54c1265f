/*
 * Pins down the bookkeeping a skin map carries beside its entries: a version that rises by one
 * with each successful add, and a bucket count that steps through primes. A map can start new,
 * restored from saved values or null, and add then carries on from that state.
 */
#include "record/skin_map.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

TEST(SkinMap, ANewMapCountsAddsAndGrowsThroughThePrimes) {
    SkinMap map;
    EXPECT_EQ(map.hashSize(), 0);
    std::vector<int32_t> sizes;
    for (int32_t k = 0; k < 2000; ++k) {
        ASSERT_TRUE(map.add(k * 7));
        if (sizes.empty() || sizes.back() != map.hashSize()) sizes.push_back(map.hashSize());
    }
    // Each step is the prime for twice the last size, so 37 leads to 74 and then 89. 1931 is too
    // small for 2000 entries, hence 4049.
    EXPECT_EQ(sizes, (std::vector<int32_t>{3, 7, 17, 37, 89, 197, 431, 919, 1931, 4049}));
    EXPECT_EQ(map.version(), 2000);
    EXPECT_FALSE(map.add(7));  // already there: nothing changes
    EXPECT_EQ(map.version(), 2000);
    EXPECT_EQ(map.entries()[1].key, 7);
}

TEST(SkinMap, GrowsWhenTheEntriesFillTheBuckets) {
    SkinMap map;
    for (int32_t k = 0; k < 3; ++k) map.add(k);
    EXPECT_EQ(map.hashSize(), 3);
    // Three entries fit three buckets; it is the add that finds no room that grows the map.
    map.add(3);
    EXPECT_EQ(map.hashSize(), 7);
}

TEST(SkinMap, PrimesPastTheTableSkipThoseOneAboveAMultipleOf101) {
    EXPECT_EQ(SkinMap::prime(0), 3);
    EXPECT_EQ(SkinMap::prime(7199369), 7199369);
    int32_t p = SkinMap::prime(7199370);
    EXPECT_GT(p, 7199369);
    EXPECT_NE((p - 1) % 101, 0);
    for (int32_t d = 3; d * d <= p; d += 2) ASSERT_NE(p % d, 0);
    EXPECT_EQ(SkinMap::grown(5999471), SkinMap::prime(11998942));
    // Doubling would overflow here, so the size is capped. A size already above the cap comes back
    // unchanged.
    EXPECT_EQ(SkinMap::grown(0x7FE00000), 0x7FEFFFFD);
    EXPECT_EQ(SkinMap::grown(0x7FFFFFF0), 0x7FFFFFF0);
}

TEST(SkinMap, ARestoredMapCountsOnFromTheFilesBookkeeping) {
    struct Case {
        int32_t version, hashSize;
        int pairs;
        int32_t hashAfterRead;
    } cases[] = {
        {5, 7, 5, 7},  // as written: unchanged
        {5, 4, 2, 7},  // not a prime: the next one up
        {5, 3, 5, 7},  // more pairs than buckets: grows while reading
        {5, 0, 2, 3},  // no buckets but pairs: they are kept
        {-5, 100, 1, 107}, {0x7fffffff, 3, 1, 3},
    };
    for (const auto& c : cases) {
        std::vector<SkinMap::Entry> pairs;
        for (int i = 0; i < c.pairs; ++i) pairs.push_back({i, i % 2 == 0});
        std::string error;
        auto map = SkinMap::restore(c.version, c.hashSize, pairs, &error);
        ASSERT_TRUE(map) << error;
        EXPECT_EQ(map->version(), c.version);
        // The next size comes from the table, not from all primes: 100 becomes 107 although 101 is
        // prime.
        EXPECT_EQ(map->hashSize(), c.hashAfterRead) << c.hashSize;
        EXPECT_EQ(map->entries(), pairs);
        map->add(1000);
        // Added as unsigned because signed overflow is undefined: 0x7fffffff wraps to the lowest
        // int32_t.
        EXPECT_EQ(map->version(), static_cast<int32_t>(static_cast<uint32_t>(c.version) + 1u));
    }
    std::string error;
    EXPECT_FALSE(SkinMap::restore(1, -1, {}, &error));
    EXPECT_EQ(error, "negative HashSize -1");
    EXPECT_FALSE(SkinMap::restore(2, 3, {{4, true}, {4, false}}, &error));
    EXPECT_EQ(error, "skin 4 listed twice");
}

TEST(SkinMap, ANullMapBecomesANewMapOnItsFirstAdd) {
    SkinMap map = SkinMap::null();
    EXPECT_TRUE(map.isNull());
    EXPECT_FALSE(map.contains(0));
    map.add(4);
    EXPECT_FALSE(map.isNull());
    EXPECT_EQ(map.version(), 1);
    EXPECT_EQ(map.hashSize(), 3);
}

}  // namespace
}  // namespace mw
