#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/sprite.h"

namespace mw {

// The icon centred on an opaque square of `size` pixels in `background` (0xRRGGBB): the
// home-screen icons a phone may cut into a circle or a rounded square.
Sprite iconOnBackground(const Sprite& icon, int size, std::uint32_t background);

// A .ico file holding one PNG image (every browser reads an icon of this form).
std::vector<std::uint8_t> icoHoldingPng(const std::vector<std::uint8_t>& png, int size);

// Writes the page's icons into `folder`: icon-192.png, icon-512.png, icon-maskable-512.png,
// apple-touch-icon.png (180) and favicon.ico (32). An empty text when all were written, else why not.
std::string writeWebIcons(const std::string& folder);

}  // namespace mw
