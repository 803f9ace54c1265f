#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "world_board/board_protocol.h"

namespace mw::scores {

using mw::randomHex;  // the game makes the player's id and secret with it

// What the service keeps of a player's secret: its SHA-256 in hex. The secret is 256 random bits,
// so a fast hash is enough: there is no password to guess.
std::string secretHash(std::string_view secret);

}  // namespace mw::scores
