#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mw::scores {

// `bytes` bytes from the system's random source as lower-case hex; none when it cannot be read.
std::optional<std::string> randomHex(std::size_t bytes);

// What the service keeps of a player's secret: its SHA-256 in hex. The secret is 256 random bits,
// so a fast hash is enough: there is no password to guess.
std::string secretHash(std::string_view secret);

}  // namespace mw::scores
