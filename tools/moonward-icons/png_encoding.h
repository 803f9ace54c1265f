#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/sprite.h"

namespace mw {

// The picture as a PNG file's bytes: 8-bit RGBA, no interlace, each row unfiltered. Empty when
// the sprite's pixels do not cover its size.
std::vector<std::uint8_t> encodePng(const Sprite& sprite);

}  // namespace mw
