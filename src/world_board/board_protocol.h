#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// What the game and the world board (moonward-scores) both speak and check.

// A display name: 3 to 16 characters, letters, digits, spaces, '-', '_' and '.', neither starting
// nor ending with a space.
bool validDisplayName(std::string_view name);

// `bytes` bytes from the system's random source as lower-case hex; none when it cannot be read.
std::optional<std::string> randomHex(std::size_t bytes);

std::string base64Encode(std::string_view bytes);
// A string as a JSON string literal, quotes included.
std::string jsonString(std::string_view text);

}  // namespace mw
