#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mw {

// A picture drawn by the game at start-up: straight-alpha RGBA, 4 bytes a pixel
// (R, G, B, A in memory order), rows from the top. The renderer uploads it once.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // The clear pixels beside a shape already carry its colour, so smooth scaling pulls no dark
    // fringe into its edges: the renderer uploads the pixels as they are.
    bool edgesFilled = false;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace mw
