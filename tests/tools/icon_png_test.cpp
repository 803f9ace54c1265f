#include <gtest/gtest.h>

#include <optional>

#include "png_encoding.h"
#include "scenes/art/game_icon.h"

#if MOONWARD_HAS_SDL
#include <SDL.h>
#include <SDL_image.h>

namespace mw {
namespace {

// The bytes read back through an independent PNG reader, as RGBA rows from the top.
std::optional<Sprite> decode(const std::vector<std::uint8_t>& png) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Sprite s;
    s.width = rgba->w;
    s.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        s.rgba.insert(s.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return s;
}

TEST(IconPng, ReadsBackPixelForPixelAlphaIncluded) {
    Sprite s;
    s.width = 3;
    s.height = 2;
    // Every pixel differs, rows differ, and the alpha runs from clear to opaque.
    s.rgba = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,  //
              10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
    const auto back = decode(encodePng(s));
    ASSERT_TRUE(back) << IMG_GetError();
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->rgba, s.rgba);
}

TEST(IconPng, APictureWithoutPixelsEncodesToNothing) {
    Sprite none;
    EXPECT_TRUE(encodePng(none).empty());
    Sprite shortRows;
    shortRows.width = 4;
    shortRows.height = 4;
    shortRows.rgba.assign(4 * 4 * 4 - 1, 0);
    EXPECT_TRUE(encodePng(shortRows).empty());
}

// The installed icon is the game's emblem, not an empty square: clear corners, a drawn middle.
TEST(IconPng, TheGameIconIsDrawnAtEachInstalledSize) {
    for (int size : {64, 512}) {
        SCOPED_TRACE(size);
        const SpriteRef icon = gameIcon(size);
        ASSERT_TRUE(icon);
        const auto back = decode(encodePng(*icon));
        ASSERT_TRUE(back);
        ASSERT_EQ(back->width, size);
        ASSERT_EQ(back->height, size);
        auto alphaAt = [&](int x, int y) {
            return back->rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3];
        };
        EXPECT_EQ(alphaAt(0, 0), 0);
        EXPECT_EQ(alphaAt(size / 2, size / 2), 255);
    }
}

}  // namespace
}  // namespace mw
#endif
