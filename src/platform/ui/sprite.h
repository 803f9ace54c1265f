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
    // Pixels per unit of the picture's natural size: the art is drawn at the screen's scale, so a
    // picture 192 units wide may be 96 pixels on a small screen. Its place and size in the game
    // are the natural ones, whatever its pixels.
    float scale = 1.f;
    // The clear pixels beside a shape already carry its colour, so smooth scaling pulls no dark
    // fringe into its edges: the renderer uploads the pixels as they are.
    bool edgesFilled = false;

    float naturalWidth() const { return static_cast<float>(width) / scale; }
    float naturalHeight() const { return static_cast<float>(height) / scale; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Whether the renderer may let a picture's pixels go once they are on its texture. Off until the
// game says nothing else will read them again (the kept art book is written from them), so a
// picture drawn before then keeps its pixels until it is switched on.
void allowPixelRelease(bool allowed);
bool pixelReleaseAllowed();

}  // namespace mw
