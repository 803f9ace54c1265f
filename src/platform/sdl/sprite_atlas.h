#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace mw::sdl {

// Where a picture sits on a texture: its texture and its corners in texture coordinates.
struct AtlasPicture {
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Alpha 255 everywhere: drawn without blending wherever its tint is opaque too.
    bool opaque = false;
};

// Rectangles packed onto a page in the order they arrive, each as low as it goes on the skyline
// of those before it: a picture first shown late finds room beside and above the others. A place
// given back is taken again by the next picture that fits in it (a skin drawn afresh takes the
// place of the one before), and a page with nothing left on it starts over.
class PagePacker {
public:
    PagePacker(int width, int height);

    // The room for a `w` x `h` rectangle (at its top-left corner; it may be larger, a place
    // given back), nothing when the page has none left.
    std::optional<SDL_Rect> take(int w, int h);
    // Gives back a room `take` returned.
    void give(const SDL_Rect& room);
    bool empty() const { return taken_ == 0; }

private:
    // The skyline: from `x` on (up to the next piece), the page is taken down to `y`.
    struct Piece {
        int x, y;
    };
    int width_, height_;
    std::vector<Piece> skyline_;
    std::vector<SDL_Rect> given_;
    std::size_t taken_ = 0;
};

// The game's pictures on a few large textures, so that a frame's pictures go out in a few draw
// calls. Each picture is padded with copies of its edge pixels: smooth scaling at its edges then
// reads its own colours, as it would on a texture of its own. A picture too large to share a
// page gets a texture of its own.
class SpriteAtlas {
public:
    struct Slot {
        int page = -1;
        SDL_Rect room{};
    };
    static constexpr int kPageSize = 1024;
    static constexpr int kPadding = 2;

    // `packed` false: every picture on a texture of its own, as a reference to compare with.
    SpriteAtlas(SDL_Renderer* renderer, bool packed);
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Uploads `w` x `h` straight-alpha RGBA pixels (rows `pitch` bytes apart, `w * 4` when 0);
    // nothing when the renderer cannot take them.
    std::optional<Slot> add(const std::uint8_t* rgba, int w, int h, AtlasPicture& placed, int pitch = 0);
    // The place is given back at the next settle(), so a batch that still holds the picture
    // draws it as it was.
    void remove(const Slot& slot);
    // Gives back what was removed since the last time: between frames, once every batch is out.
    void settle();

    // Textures in use, shared pages and pictures on their own.
    std::size_t textures() const;

private:
    struct Page {
        TextureHandle texture;
        std::optional<PagePacker> packer;  // none: one picture alone
        int width = 0, height = 0;
    };
    int newPage(int w, int h, bool shared);

    SDL_Renderer* renderer_;
    bool packed_;
    std::vector<Page> pages_;  // a page that goes leaves an empty place, so slots keep their number
    std::vector<Slot> removed_;
};

}  // namespace mw::sdl
