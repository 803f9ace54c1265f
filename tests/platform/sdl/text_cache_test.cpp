#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sdl/font_lookup.h"

namespace mw::sdl {
namespace {

// Frames of a screen: labels asked for every frame and a counter whose value changes every
// frame. The counter's old values go; the labels are never drawn again.
TEST(TextCache, AChangingCounterLeavesNoTrailOfOldValues) {
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererFree {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> target(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(target);
    std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(renderer);
    TextCache texts(renderer.get(), findSystemFonts());
    if (!texts.available()) GTEST_SKIP() << "no font on this machine";
    const TextStyle style{TextCache::bucketFor(24)};
    constexpr int kLabels = 20, kFrames = 600;  // more values than the cache holds
    for (int frame = 0; frame < kFrames; ++frame) {
        for (int k = 0; k < kLabels; ++k) ASSERT_NE(texts.get("Label " + std::to_string(k), style), nullptr);
        ASSERT_NE(texts.get(std::to_string(frame), style), nullptr);
    }
    EXPECT_EQ(texts.renders(), static_cast<std::size_t>(kFrames + kLabels));
    // The labels and the values of the last lookups only.
    EXPECT_LE(texts.size(), kLabels + TextCache::kStaleLookups / (kLabels + 1) + 2);
}

}  // namespace
}  // namespace mw::sdl
