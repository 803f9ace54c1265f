#include "platform/sdl/sprite_atlas.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace mw::sdl {

std::optional<SDL_Rect> ShelfPacker::take(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // A place given back, the snuggest that holds it.
    auto best = given_.end();
    for (auto it = given_.begin(); it != given_.end(); ++it)
        if (it->w >= w && it->h >= h && (best == given_.end() || it->w * it->h < best->w * best->h))
            best = it;
    if (best != given_.end()) {
        const SDL_Rect room = *best;
        given_.erase(best);
        ++taken_;
        return room;
    }
    // The lowest shelf with room that wastes least of its height; else a new shelf below.
    Shelf* shelf = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= h && s.x + w <= width_ && (!shelf || s.height < shelf->height)) shelf = &s;
    // A much lower picture on a tall shelf would waste it: it opens a shelf of its own if it can.
    if (shelf && shelf->height > h + h / 2 + 4 && bottom_ + h <= height_) shelf = nullptr;
    if (!shelf) {
        if (bottom_ + h > height_) return std::nullopt;
        shelves_.push_back({bottom_, h, 0});
        bottom_ += h;
        shelf = &shelves_.back();
    }
    const SDL_Rect room{shelf->x, shelf->y, w, shelf->height};
    shelf->x += w;
    ++taken_;
    return room;
}

void ShelfPacker::give(const SDL_Rect& room) {
    if (taken_ == 0) return;
    if (--taken_ == 0) {
        shelves_.clear();
        given_.clear();
        bottom_ = 0;
        return;
    }
    given_.push_back(room);
}

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, bool packed) : renderer_(renderer), packed_(packed) {
    pages_.reserve(16);
}

int SpriteAtlas::newPage(int w, int h, bool shared) {
    TextureHandle texture(SDL_CreateTexture(renderer_, kRgbaFormat, SDL_TEXTUREACCESS_STATIC, w, h));
    if (!texture) return -1;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    Page page{std::move(texture), std::nullopt, w, h};
    if (shared) page.packer.emplace(w, h);
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (!pages_[i].texture) {
            pages_[i] = std::move(page);
            return static_cast<int>(i);
        }
    pages_.push_back(std::move(page));
    return static_cast<int>(pages_.size() - 1);
}

std::optional<SpriteAtlas::Slot> SpriteAtlas::add(const std::uint8_t* rgba, int w, int h,
                                                  AtlasPicture& placed) {
    const int pad = kPadding;
    const int pw = w + 2 * pad, ph = h + 2 * pad;
    const bool shared = packed_ && pw <= kPageSize / 2 && ph <= kPageSize / 2;
    Slot slot;
    if (shared) {
        for (std::size_t i = 0; i < pages_.size() && slot.page < 0; ++i)
            if (pages_[i].texture && pages_[i].packer)
                if (const std::optional<SDL_Rect> room = pages_[i].packer->take(pw, ph))
                    slot = {static_cast<int>(i), *room};
        if (slot.page < 0) {
            const int page = newPage(kPageSize, kPageSize, true);
            if (page < 0) return std::nullopt;
            if (const std::optional<SDL_Rect> room =
                    pages_[static_cast<std::size_t>(page)].packer->take(pw, ph))
                slot = {page, *room};
        }
        if (slot.page < 0) return std::nullopt;
    } else {
        const int page = newPage(w, h, false);
        if (page < 0) return std::nullopt;
        slot = {page, {0, 0, w, h}};
    }
    Page& page = pages_[static_cast<std::size_t>(slot.page)];
    int result = 0;
    if (shared) {
        // The picture with its edge pixels carried out into the padding around it.
        std::vector<std::uint8_t> padded(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4);
        for (int y = 0; y < ph; ++y) {
            const int sy = std::clamp(y - pad, 0, h - 1);
            const std::uint8_t* row = rgba + static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) * 4;
            std::uint8_t* out = &padded[static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) * 4];
            for (int x = 0; x < pad; ++x) std::memcpy(out + x * 4, row, 4);
            std::memcpy(out + pad * 4, row, static_cast<std::size_t>(w) * 4);
            for (int x = pad + w; x < pw; ++x) std::memcpy(out + x * 4, row + (w - 1) * 4, 4);
        }
        const SDL_Rect at{slot.room.x, slot.room.y, pw, ph};
        result = SDL_UpdateTexture(page.texture.get(), &at, padded.data(), pw * 4);
    } else {
        result = SDL_UpdateTexture(page.texture.get(), nullptr, rgba, w * 4);
    }
    if (result != 0) {
        remove(slot);
        return std::nullopt;
    }
    const int inset = shared ? pad : 0;
    const auto fw = static_cast<float>(page.width), fh = static_cast<float>(page.height);
    placed.texture = page.texture.get();
    placed.u0 = static_cast<float>(slot.room.x + inset) / fw;
    placed.v0 = static_cast<float>(slot.room.y + inset) / fh;
    placed.u1 = static_cast<float>(slot.room.x + inset + w) / fw;
    placed.v1 = static_cast<float>(slot.room.y + inset + h) / fh;
    return slot;
}

void SpriteAtlas::remove(const Slot& slot) {
    if (slot.page < 0 || static_cast<std::size_t>(slot.page) >= pages_.size()) return;
    Page& page = pages_[static_cast<std::size_t>(slot.page)];
    if (!page.texture) return;
    if (page.packer) {
        page.packer->give(slot.room);
        return;  // an empty shared page stays for the next pictures
    }
    page.texture.reset();
}

std::size_t SpriteAtlas::textures() const {
    return static_cast<std::size_t>(
        std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture != nullptr; }));
}

}  // namespace mw::sdl
