#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace mw {

// The owned-skins map of the progress record: skin number -> flag (always true when the game
// adds a key). It keeps the keys in the order they were added, which is the order the progress
// file lists them, and does the same bookkeeping as the map the progress file was first written
// from, so our file is byte for byte the one that map writes:
//  - Version counts one per add;
//  - HashSize is the bucket count: 0 until the first add, then 3, and when the entries fill the
//    buckets, the smallest prime of the map's table (or past it, its next prime) at least twice
//    the count: 3, 7, 17, 37, 89, 197, 431, 919, ...
// A map can also be null (the record's member was null in the file): it holds nothing, and the
// first add turns it into a new map.
class SkinMap {
public:
    struct Entry {
        int32_t key;
        bool value;
        bool operator==(const Entry&) const = default;
    };

    SkinMap() = default;
    static SkinMap null();

    // The map a file holds, as the original map reads it back: buckets for the stored HashSize
    // (rounded up to a prime of the table), the pairs added in their order, growing as they
    // overflow, then the stored Version. A HashSize of 0 with pairs keeps the pairs (the original
    // would drop them). Refuses a negative HashSize and repeated keys, with a reason.
    static std::optional<SkinMap> restore(int32_t version, int32_t hashSize, const std::vector<Entry>& pairs,
                                          std::string* error);

    bool isNull() const { return null_; }
    bool contains(int32_t key) const { return keys_.count(key) != 0; }
    // Adds a key; false (and no change) when it is there already.
    bool add(int32_t key, bool value = true);

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    int32_t version() const { return version_; }
    int32_t hashSize() const { return hashSize_; }

    bool operator==(const SkinMap& other) const {
        return null_ == other.null_ && entries_ == other.entries_ && version_ == other.version_ &&
               hashSize_ == other.hashSize_;
    }

    // The map's prime table at work: the smallest usable prime >= min.
    static int32_t prime(int32_t min);
    // The bucket count after growing from count entries.
    static int32_t grown(int32_t count);

private:
    void insert(int32_t key, bool value);

    bool null_ = false;
    std::vector<Entry> entries_;
    std::unordered_set<int32_t> keys_;
    int32_t version_ = 0;
    int32_t hashSize_ = 0;
};

}  // namespace mw
