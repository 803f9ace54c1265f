// Fuzz target: kept music must be refused or read without crashing, and what is read must be a
// clip the mixer can walk (its bars within its samples, its order naming only its bars), written
// back byte for byte as it was.
#include "scenes/sounds/music_cache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::string key = "fuzz";
    const mw::music_cache::Decoded d = mw::music_cache::decode(bytes, key, "music");
    if (!d.ok()) {
        if (d.clip) __builtin_trap();
        return 0;
    }
    if (!d.clip || d.clip->pcm.empty() || !d.clip->samples.empty()) __builtin_trap();
    if (!d.clip->order.empty() && !d.clip->sequenced()) __builtin_trap();
    const auto again = mw::music_cache::encode(key, *d.clip);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
    return 0;
}
