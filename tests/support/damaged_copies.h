#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mw::test {

// A sealed cache file as a careless disk, a crash or another build would leave it: each must be
// refused whole. `key` is the key the reader is asked for.
struct DamagedCopy {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string key = "key";
};

// The ways a good file written under "key" goes wrong: another build's key, nothing, the magic
// alone, cut at three places, a byte changed at four, one byte more.
inline std::vector<DamagedCopy> damagedCopies(const std::vector<std::uint8_t>& good) {
    std::vector<DamagedCopy> cases;
    cases.push_back({"another build", good, "other key"});
    cases.push_back({"empty", {}});
    cases.push_back({"the magic alone", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)});
    for (std::size_t cut : {good.size() - 1, good.size() / 2, std::size_t{20}})
        cases.push_back(
            {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(cut))});
    for (std::size_t at : {std::size_t{0}, std::size_t{9}, good.size() / 2, good.size() - 1}) {
        auto flipped = good;
        flipped[at] ^= 0x10;
        cases.push_back({"a byte changed", flipped});
    }
    auto longer = good;
    longer.push_back(0);
    cases.push_back({"a byte more", longer});
    return cases;
}

}  // namespace mw::test
