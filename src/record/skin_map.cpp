/*
 * Keeps skins in the order they were added, with a set beside the list for quick lookup, and works
 * out the version and bucket counts that go with them. Both add and restore refuse a repeated key
 * before they call insert, which appends the pair and grows the bucket count. Only add counts the
 * version up; restore puts the stored one in place once the pairs are in.
 */
#include "record/skin_map.h"

#include <array>

namespace mw {
namespace {

// The bucket sizes the map grows through.
constexpr std::array<int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

constexpr int32_t kHashPrime = 101;
constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;

bool isPrime(int64_t candidate) {
    if ((candidate & 1) == 0) return candidate == 2;
    for (int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2)
        if (candidate % divisor == 0) return false;
    return true;
}

}  // namespace

int32_t SkinMap::prime(int32_t min) {
    for (int32_t p : kPrimes)
        if (p >= min) return p;
    // Past 7199369, the table's end, odd numbers are tried from min up, and a prime that is one
    // more than a multiple of 101 is passed over.
    for (int64_t i = min | 1; i < INT32_MAX; i += 2)
        if (isPrime(i) && (i - 1) % kHashPrime != 0) return static_cast<int32_t>(i);
    return min;
}

int32_t SkinMap::grown(int32_t count) {
    // Doubled in 64 bits, as twice a count above 1073741823 does not fit an int32_t. From 3
    // entries the result is prime(6) = 7, from 7 it is prime(14) = 17.
    int64_t doubled = 2 * static_cast<int64_t>(count);
    // Past the largest array the map can have it stops growing (it would fail there).
    if (doubled > kMaxPrimeArrayLength) return kMaxPrimeArrayLength > count ? kMaxPrimeArrayLength : count;
    return prime(static_cast<int32_t>(doubled));
}

SkinMap SkinMap::null() {
    SkinMap map;
    map.null_ = true;
    return map;
}

void SkinMap::insert(int32_t key, bool value) {
    if (hashSize_ == 0) {
        // The first entry gets prime(0) = 3 buckets. Growth is checked before the append, so the
        // fourth entry finds 3 of 3 filled and moves the count to 7.
        hashSize_ = prime(0);
    } else if (static_cast<int64_t>(entries_.size()) == hashSize_) {
        hashSize_ = grown(static_cast<int32_t>(entries_.size()));
    }
    entries_.push_back({key, value});
    keys_.insert(key);
}

bool SkinMap::add(int32_t key, bool value) {
    if (contains(key)) return false;
    null_ = false;
    insert(key, value);
    // Added as unsigned, so a version restored at INT32_MAX wraps round instead of overflowing a
    // signed number.
    version_ = static_cast<int32_t>(static_cast<uint32_t>(version_) + 1u);
    return true;
}

std::optional<SkinMap> SkinMap::restore(int32_t version, int32_t hashSize, const std::vector<Entry>& pairs,
                                        std::string* error) {
    if (hashSize < 0) {
        if (error) *error = "negative HashSize " + std::to_string(hashSize);
        return std::nullopt;
    }
    SkinMap map;
    // A stored 5 becomes 7 buckets; 0 stays 0, and the first pair then makes it 3.
    map.hashSize_ = hashSize == 0 ? 0 : prime(hashSize);
    map.entries_.reserve(pairs.size());
    for (const auto& pair : pairs) {
        if (map.contains(pair.key)) {
            if (error) *error = "skin " + std::to_string(pair.key) + " listed twice";
            return std::nullopt;
        }
        map.insert(pair.key, pair.value);
    }
    map.version_ = version;
    return map;
}

}  // namespace mw
