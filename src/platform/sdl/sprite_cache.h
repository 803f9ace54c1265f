#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_atlas.h"
#include "platform/ui/sprite.h"

namespace mw::sdl {

// The game's sprites on the renderer's textures, each uploaded once on first use, most of them
// sharing a few atlas pages. An entry whose sprite is gone is dropped and its place on the page
// given back (a new sprite at the same address is uploaded afresh). Once a picture is on its
// texture its pixels are let go, where the game allows it (see allowPixelRelease).
class SpriteCache {
public:
    // `packed` false: every picture on a texture of its own (the plain way, to compare with).
    explicit SpriteCache(SDL_Renderer* renderer, bool packed = true);
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // nullptr for a missing or malformed sprite (logged once). `keepPixels`: something reads the
    // pixels again after the upload (the camera's backdrop samples them), so they stay.
    const AtlasPicture* get(const SpriteRef& sprite, bool keepPixels = false);
    // A plain white square, for images without a sprite (a tinted panel).
    const AtlasPicture& white() const { return white_; }
    // A round, soft-edged white dot, for particles without a sprite.
    const AtlasPicture& softDot() const { return softDot_; }

    // Lets go of the pixels of the pictures uploaded before that was allowed.
    void releaseWaiting();
    // Pixels are no longer let go, whatever the game allows: the renderer has shown that it can
    // lose its textures, and a picture without pixels could not be uploaded again.
    void keepPixelsFromNowOn() { keepAll_ = true; }
    // Forgets every texture and uploads afresh from here on; `packed` as for the constructor.
    void restart(bool packed);

    // The pages, which the texts share.
    SpriteAtlas& atlas() { return *atlas_; }

    std::size_t size() const { return entries_.size(); }
    std::size_t uploads() const { return uploads_; }
    std::size_t textures() const { return atlas_->textures(); }

private:
    struct Entry {
        std::weak_ptr<const Sprite> owner;
        std::optional<SpriteAtlas::Slot> slot;  // none: the upload failed
        AtlasPicture picture;
    };
    bool upload(const Sprite& sprite, Entry& entry);
    void forget(Entry& entry);
    void dropExpired();
    void release(const SpriteRef& sprite, bool keepPixels);
    void makeOwnPictures();

    SDL_Renderer* renderer_;
    std::unique_ptr<SpriteAtlas> atlas_;
    std::unordered_map<const Sprite*, Entry> entries_;
    std::vector<std::weak_ptr<const Sprite>> waiting_;  // uploaded while their pixels had to stay
    std::size_t pruneAt_ = 64;
    std::size_t uploads_ = 0;
    AtlasPicture white_, softDot_;
    bool keepAll_ = false;
};

}  // namespace mw::sdl
