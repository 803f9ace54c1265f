// Fuzz target: a kept art book must be refused or read without crashing, and what is read must
// be pictures whose pixels match their sizes, written back byte for byte as they were.
#include "scenes/art/art_cache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::string key = "fuzz";
    const mw::art_cache::Decoded d = mw::art_cache::decode(bytes, key);
    if (!d.ok()) {
        if (!d.pictures.empty()) __builtin_trap();
        return 0;
    }
    for (const mw::SpriteRef& p : d.pictures) {
        if (!p || p->width < 1 || p->height < 1 ||
            p->rgba.size() != static_cast<std::size_t>(p->width) * static_cast<std::size_t>(p->height) * 4 ||
            !(p->scale > 0))
            __builtin_trap();
    }
    const auto again = mw::art_cache::encode(key, d.pictures);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
    return 0;
}
