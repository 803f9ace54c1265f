/*
 * Keeps one entry per sprite, keyed by its address, and uploads the sprite to the atlas when it is
 * first asked for. A weak reference in the entry tells a living sprite from a new one at a reused
 * address, and expired entries are swept out as the map grows. After an upload the sprite's pixels
 * are freed at once, kept, or put on a waiting list until freeing is allowed. Restarting throws
 * away atlas and entries together, so picture pointers handed out earlier must not be used after
 * it.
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
    // Each pass reaches one pixel further, so colour spreads two pixels out from the visible
    // shape. Alpha is left as it was.
    for (int pass = 0; pass < 2; ++pass) {
        // Newly filled pixels are marked in a copy, so they count as neighbours only in the next
        // pass; otherwise colour would run along the scan direction.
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
                if (n == 0) continue;
                rgba[i * 4] = static_cast<std::uint8_t>(r / n);
                rgba[i * 4 + 1] = static_cast<std::uint8_t>(g / n);
                rgba[i * 4 + 2] = static_cast<std::uint8_t>(b / n);
                next[i] = 1;
            }
        }
        known.swap(next);
    }
}

std::vector<std::uint8_t> softDotPixels(int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 255);
    const float c = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The distance is 0 at the centre and 1 at the rim. Halfway out `a` is 0.5 and the
            // smooth curve gives alpha 127; the corners lie beyond 1 and are clamped to 0.
            const float d = std::hypot(x - c, y - c) / (size / 2.0f);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            rgba[static_cast<std::size_t>((y * size + x) * 4 + 3)] =
                static_cast<std::uint8_t>(255 * a * a * (3 - 2 * a));
        }
    }
    return rgba;
}

bool opaque(const std::uint8_t* rgba, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, bool packed) : renderer_(renderer) {
    entries_.reserve(256);
    restart(packed);
}

void SpriteCache::makeOwnPictures() {
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    // The slots of these two pictures are not kept, so they stay in place until the next restart.
    // A failed upload leaves a picture with a null texture.
    if (!atlas_->add(white.data(), 4, 4, white_)) white_ = {};
    white_.opaque = white_.texture != nullptr;
    if (!atlas_->add(softDotPixels(64).data(), 64, 64, softDot_)) softDot_ = {};
}

void SpriteCache::restart(bool packed) {
    entries_.clear();
    waiting_.clear();
    white_ = softDot_ = {};
    // The old atlas is destroyed before the new one is made, so the two sets of textures do not
    // exist side by side.
    atlas_.reset();
    atlas_ = std::make_unique<SpriteAtlas>(renderer_, packed);
    makeOwnPictures();
}

bool SpriteCache::upload(const Sprite& sprite, Entry& entry) {
    ++uploads_;
    const auto pixels = static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height);
    // Checked before any pixel is read. A sprite whose pixels were let go also ends here, its
    // buffer being empty.
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.rgba.size() < pixels * 4) {
        Log::warning("The sprite " + sprite.name + " has no pixels for its size and is not drawn");
        return false;
    }
    const bool solid = opaque(sprite.rgba.data(), pixels);
    if (solid || sprite.edgesFilled) {
        entry.slot = atlas_->add(sprite.rgba.data(), sprite.width, sprite.height, entry.picture);
    } else {
        // The edges are filled in a copy, since the sprite is shared as const and its own pixels
        // must not change.
        std::vector<std::uint8_t> filled(sprite.rgba.begin(),
                                         sprite.rgba.begin() + static_cast<long>(pixels * 4));
        bleedEdges(filled, sprite.width, sprite.height);
        entry.slot = atlas_->add(filled.data(), sprite.width, sprite.height, entry.picture);
    }
    if (!entry.slot) {
        Log::warning("The sprite " + sprite.name + " could not be uploaded: " + SDL_GetError());
        entry.picture = {};
        return false;
    }
    // Set after the upload because the atlas fills in only the texture and the corners.
    entry.picture.opaque = solid;
    return true;
}

void SpriteCache::forget(Entry& entry) {
    if (entry.slot) atlas_->remove(*entry.slot);
    entry.slot.reset();
    entry.picture = {};
}

void SpriteCache::dropExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        forget(it->second);
        it = entries_.erase(it);
    }
    std::erase_if(waiting_, [](const auto& w) { return w.expired(); });
    // Doubling the limit spaces out the full sweeps: with 100 entries left the next comes at 200,
    // with 20 left at 64.
    pruneAt_ = std::max<std::size_t>(64, entries_.size() * 2);
}

// The pictures are made and shared as const, but each is made as a mutable object, so that
// once it is on its texture the renderer may take its pixels away.
void SpriteCache::release(const SpriteRef& sprite, bool keepPixels) {
    if (keepPixels || keepAll_) return;
    if (!pixelReleaseAllowed()) {
        waiting_.push_back(sprite);
        return;
    }
    // Swapping with an empty vector frees the memory, where clear() would keep the capacity. Width
    // and height stay readable.
    std::vector<std::uint8_t>().swap(const_cast<Sprite&>(*sprite).rgba);
}

void SpriteCache::releaseWaiting() {
    if (waiting_.empty() || keepAll_ || !pixelReleaseAllowed()) return;
    // Sprites that have died meanwhile fail to lock and are skipped.
    for (const auto& w : waiting_)
        if (const SpriteRef s = w.lock()) std::vector<std::uint8_t>().swap(const_cast<Sprite&>(*s).rgba);
    waiting_.clear();
    waiting_.shrink_to_fit();
}

const AtlasPicture* SpriteCache::get(const SpriteRef& sprite, bool keepPixels) {
    if (!sprite) return nullptr;
    auto it = entries_.find(sprite.get());
    // A living entry without a slot is an earlier failure; it returns nullptr with no new attempt.
    if (it != entries_.end() && !it->second.owner.expired())
        return it->second.slot ? &it->second.picture : nullptr;
    if (it != entries_.end()) forget(it->second);  // a new sprite where a gone one was
    // Sweeping only when a new address comes in keeps repeated lookups cheap, and no iterator is
    // used after it.
    if (it == entries_.end() && entries_.size() >= pruneAt_) dropExpired();
    // A failed upload is kept as an empty entry, so it is reported once.
    Entry& entry = entries_[sprite.get()];
    // Set before the upload, so that a failed entry too is recognised as belonging to this sprite
    // next time.
    entry.owner = sprite;
    if (!upload(*sprite, entry)) return nullptr;
    release(sprite, keepPixels);
    // Map elements do not move when the map grows, so the pointer holds until this entry is
    // dropped or the cache restarts.
    return &entry.picture;
}

}  // namespace mw::sdl
