/*
 * Keeps a renderer texture for each sprite that is asked for, found by the sprite's address. get()
 * answers from the map while the sprite lives and otherwise uploads it, first filling in the
 * colour around its edges unless the sprite has that done. An address can be used again after a
 * sprite dies, so an entry counts only while its weak owner is alive. Dead entries are swept when
 * a new address meets a full enough map.
 */
#include "platform/sdl/sprite_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/device/log.h"

namespace mw::sdl {
namespace {

// Fully transparent pixels take the colour of their visible neighbours, so that smooth scaling
// does not pull a dark fringe into the edges of a shape.
void bleedEdges(std::vector<std::uint8_t>& rgba, int w, int h) {
    std::vector<std::uint8_t> known(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < known.size(); ++i) known[i] = rgba[i * 4 + 3] > 0;
    for (int pass = 0; pass < 2; ++pass) {
        // Results go into a copy while known stays as it was, so a pass grows the colour by
        // exactly one pixel on all sides, two in total. Writing into known directly would smear it
        // along the scan.
        std::vector<std::uint8_t> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t i =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
                if (known[i]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * static_cast<std::size_t>(w) +
                                              static_cast<std::size_t>(nx);
                        if (!known[j]) continue;
                        r += rgba[j * 4];
                        g += rgba[j * 4 + 1];
                        b += rgba[j * 4 + 2];
                        ++n;
                    }
                }
                // Nothing to average yet; the second pass may still reach this pixel.
                if (n == 0) continue;
                // Only the colour is written. Alpha stays 0, so the shape itself does not change.
                rgba[i * 4] = static_cast<std::uint8_t>(r / n);
                rgba[i * 4 + 1] = static_cast<std::uint8_t>(g / n);
                rgba[i * 4 + 2] = static_cast<std::uint8_t>(b / n);
                next[i] = 1;
            }
        }
        known.swap(next);
    }
}

TextureHandle makeTexture(SDL_Renderer* renderer, const std::vector<std::uint8_t>& rgba, int w, int h) {
    TextureHandle texture(SDL_CreateTexture(renderer, kRgbaFormat, SDL_TEXTUREACCESS_STATIC, w, h));
    if (!texture) return nullptr;
    // Reads w * 4 bytes for each of h rows, so the caller must have that many; upload() checks it
    // for sprites. On failure the handle frees the texture.
    if (SDL_UpdateTexture(texture.get(), nullptr, rgba.data(), w * 4) != 0) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

std::vector<std::uint8_t> softDotPixels(int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 255);
    const float c = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - c, y - c) / (size / 2.0f);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Eases the fall-off at both the centre and the rim: a = 0.5 gives 127, a = 0.25 gives
            // 39. The colour stays white even where alpha is 0, so scaling brings in no dark rim.
            rgba[static_cast<std::size_t>((y * size + x) * 4 + 3)] =
                static_cast<std::uint8_t>(255 * a * a * (3 - 2 * a));
        }
    }
    return rgba;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {
    entries_.reserve(256);
    white_ = makeTexture(renderer_, std::vector<std::uint8_t>(4 * 4 * 4, 255), 4, 4);
    softDot_ = makeTexture(renderer_, softDotPixels(64), 64, 64);
}

TextureHandle SpriteCache::upload(const Sprite& sprite) {
    ++uploads_;
    const auto needed = static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height) * 4;
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.rgba.size() < needed) {
        Log::warning("The sprite " + sprite.name + " has no pixels for its size and is not drawn");
        return nullptr;
    }
    TextureHandle texture;
    if (sprite.edgesFilled) {
        texture = makeTexture(renderer_, sprite.rgba, sprite.width, sprite.height);
    } else {
        // A copy, since bleedEdges writes into it and the sprite is const. Bytes beyond the needed
        // size are left behind.
        std::vector<std::uint8_t> pixels(sprite.rgba.begin(),
                                         sprite.rgba.begin() + static_cast<long>(needed));
        bleedEdges(pixels, sprite.width, sprite.height);
        texture = makeTexture(renderer_, pixels, sprite.width, sprite.height);
    }
    if (!texture) Log::warning("The sprite " + sprite.name + " could not be uploaded: " + SDL_GetError());
    return texture;
}

void SpriteCache::dropExpired() {
    std::erase_if(entries_, [](const auto& e) { return e.second.owner.expired(); });
    // Doubling keeps sweeps of the whole map rare as it grows: 100 live entries put the next one
    // at 200.
    pruneAt_ = std::max<std::size_t>(64, entries_.size() * 2);
}

SDL_Texture* SpriteCache::get(const SpriteRef& sprite) {
    if (!sprite) return nullptr;
    auto it = entries_.find(sprite.get());
    if (it != entries_.end() && !it->second.owner.expired()) return it->second.texture.get();
    // An expired entry at this very address needs no sweep: it is overwritten below, which frees
    // the old texture.
    if (it == entries_.end() && entries_.size() >= pruneAt_) dropExpired();
    // A failed upload is kept as an empty entry, so it is reported once.
    Entry& entry = entries_[sprite.get()];
    entry.owner = sprite;
    entry.texture = upload(*sprite);
    return entry.texture.get();
}

}  // namespace mw::sdl
