#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/sdl/sdl_handles.h"
#include "platform/ui/sprite.h"

namespace mw::sdl {

// The game's sprites as renderer textures, each uploaded once on first use. An entry whose
// sprite is gone is dropped (and a new sprite at the same address uploaded afresh).
class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer);
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // nullptr for a missing or malformed sprite (logged once).
    SDL_Texture* get(const SpriteRef& sprite);
    // A plain white square, for images without a sprite (a tinted panel).
    SDL_Texture* white() const { return white_.get(); }
    // A round, soft-edged white dot, for particles without a sprite.
    SDL_Texture* softDot() const { return softDot_.get(); }

    std::size_t size() const { return entries_.size(); }
    std::size_t uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<const Sprite> owner;
        TextureHandle texture;
    };
    TextureHandle upload(const Sprite& sprite);
    void dropExpired();

    SDL_Renderer* renderer_;
    std::unordered_map<const Sprite*, Entry> entries_;
    std::size_t pruneAt_ = 64;
    std::size_t uploads_ = 0;
    TextureHandle white_;
    TextureHandle softDot_;
};

}  // namespace mw::sdl
