/*
 * Packs pictures into large shared textures and reports where each one landed in texture
 * coordinates. An upload asks the packers of the shared pages in turn for a padded room, opens a
 * new page when none has one, and writes the pixels there; a big picture gets a texture of its own
 * size. A slot names its page by index, so a page never moves to another index. Removing only
 * queues the slot; settling later hands the room back to its packer or destroys the lone texture.
 */
#include "platform/sdl/sprite_atlas.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace mw::sdl {

PagePacker::PagePacker(int width, int height) : width_(width), height_(height) {
    // One piece at height 0 covers the whole width. A piece reaches to the start of the next or to
    // the page's right edge, so the list has to stay sorted by x and begin at 0.
    skyline_.push_back({0, 0});
}

std::optional<SDL_Rect> PagePacker::take(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // A place given back, the snuggest that holds it.
    auto given = given_.end();
    for (auto it = given_.begin(); it != given_.end(); ++it)
        if (it->w >= w && it->h >= h && (given == given_.end() || it->w * it->h < given->w * given->h))
            given = it;
    if (given != given_.end()) {
        // The whole room goes out even when it is larger than asked, so that giving it back later
        // loses none of its area.
        const SDL_Rect room = *given;
        given_.erase(given);
        ++taken_;
        return room;
    }
    // The lowest place on the skyline (the leftmost of equals), resting on the pieces it spans.
    std::size_t best = skyline_.size();
    int bestY = 0;
    for (std::size_t i = 0; i < skyline_.size(); ++i) {
        const int x = skyline_[i].x;
        // The pieces run from left to right, so once one starts too far right the later ones do
        // too.
        if (x + w > width_) break;
        // The deepest piece under the rectangle decides where it rests: across pieces at 50 and 0
        // it starts at 50.
        int y = 0;
        for (std::size_t j = i; j < skyline_.size() && skyline_[j].x < x + w; ++j)
            y = std::max(y, skyline_[j].y);
        if (y + h <= height_ && (best == skyline_.size() || y < bestY)) {
            best = i;
            bestY = y;
        }
    }
    if (best == skyline_.size()) return std::nullopt;
    const int x = skyline_[best].x, right = x + w;
    // Where the pieces under the new one end, the one that reaches past it goes on from there.
    std::size_t end = best;
    int under = skyline_[best].y;
    while (end < skyline_.size() && skyline_[end].x < right) under = skyline_[end++].y;
    std::vector<Piece>::iterator at =
        skyline_.erase(skyline_.begin() + static_cast<long>(best), skyline_.begin() + static_cast<long>(end));
    // On an empty page 1024 wide, taking 100 x 50 leaves {0,50} {100,0}. A 60 x 30 then goes to x
    // 100, y 0 and leaves {0,50} {100,30} {160,0}.
    at = skyline_.insert(at, {x, bestY + h});
    if (right < width_ && (at + 1 == skyline_.end() || (at + 1)->x > right))
        skyline_.insert(at + 1, {right, under});
    // Neighbours at one height are one piece.
    for (std::size_t i = 1; i < skyline_.size();)
        if (skyline_[i].y == skyline_[i - 1].y) {
            skyline_.erase(skyline_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    ++taken_;
    return SDL_Rect{x, bestY, w, h};
}

void PagePacker::give(const SDL_Rect& room) {
    if (taken_ == 0) return;
    // A returned room is only listed and does not lower the skyline. With the last one back both
    // start over together: a room still listed on a fresh skyline could be handed out twice.
    if (--taken_ == 0) {
        skyline_.assign(1, {0, 0});
        given_.clear();
        return;
    }
    given_.push_back(room);
}

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, bool packed) : renderer_(renderer), packed_(packed) {
    pages_.reserve(16);
    removed_.reserve(64);
}

int SpriteAtlas::newPage(int w, int h, bool shared) {
    TextureHandle texture(SDL_CreateTexture(renderer_, kRgbaFormat, SDL_TEXTUREACCESS_STATIC, w, h));
    if (!texture) return -1;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    Page page{std::move(texture), std::nullopt, w, h};
    if (shared) page.packer.emplace(w, h);
    // An emptied place is filled before the list grows; the other pages keep the index their slots
    // hold.
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (!pages_[i].texture) {
            pages_[i] = std::move(page);
            return static_cast<int>(i);
        }
    pages_.push_back(std::move(page));
    return static_cast<int>(pages_.size() - 1);
}

std::optional<SpriteAtlas::Slot> SpriteAtlas::add(const std::uint8_t* rgba, int w, int h,
                                                  AtlasPicture& placed, int pitch) {
    if (w <= 0 || h <= 0) return std::nullopt;
    if (pitch <= 0) pitch = w * 4;
    const int pad = kPadding;
    // The padding counts towards the limit: 508 x 508 becomes 512 x 512, exactly a quarter of a
    // page, and still shares, while 509 x 508 gets its own texture.
    const int pw = w + 2 * pad, ph = h + 2 * pad;
    // Pictures up to a quarter of a page share; a larger one would leave too much of a page bare.
    const bool shared = packed_ && pw <= kPageSize && ph <= kPageSize && pw * ph <= kPageSize * kPageSize / 4;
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
    // Taken only now, because newPage may grow the list and move its pages, which would leave an
    // earlier reference dangling.
    Page& page = pages_[static_cast<std::size_t>(slot.page)];
    int result = 0;
    if (shared) {
        // The picture with its edge pixels carried out into the padding around it.
        std::vector<std::uint8_t> padded(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4);
        for (int y = 0; y < ph; ++y) {
            // Rows above and below the picture repeat its first and last row: with a padding of 2,
            // output rows 0 to 2 all read source row 0.
            const int sy = std::clamp(y - pad, 0, h - 1);
            const std::uint8_t* row = rgba + static_cast<std::size_t>(sy) * static_cast<std::size_t>(pitch);
            std::uint8_t* out = &padded[static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) * 4];
            for (int x = 0; x < pad; ++x) std::memcpy(out + x * 4, row, 4);
            std::memcpy(out + pad * 4, row, static_cast<std::size_t>(w) * 4);
            for (int x = pad + w; x < pw; ++x) std::memcpy(out + x * 4, row + (w - 1) * 4, 4);
        }
        // Sized by the padded picture and not by the room, which may be larger when it was given
        // back by another picture.
        const SDL_Rect at{slot.room.x, slot.room.y, pw, ph};
        result = SDL_UpdateTexture(page.texture.get(), &at, padded.data(), pw * 4);
    } else {
        result = SDL_UpdateTexture(page.texture.get(), nullptr, rgba, pitch);
    }
    if (result != 0) {
        // The room was already taken from the packer, so it is queued for return; `placed` has not
        // been touched yet.
        remove(slot);
        return std::nullopt;
    }
    // The coordinates leave the padding out: a 64 x 64 picture in a room at x 8 spans u from
    // 10/1024 to 74/1024.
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
    removed_.push_back(slot);
}

void SpriteAtlas::settle() {
    for (const Slot& slot : removed_) {
        if (slot.page < 0 || static_cast<std::size_t>(slot.page) >= pages_.size()) continue;
        Page& page = pages_[static_cast<std::size_t>(slot.page)];
        if (!page.texture) continue;
        if (page.packer) {
            page.packer->give(slot.room);  // an empty shared page stays for the next pictures
        } else {
            // Only the texture goes. The page entry stays as an empty place for newPage, and
            // erasing it would shift the index of the pages after it.
            page.texture.reset();
        }
    }
    removed_.clear();
}

std::size_t SpriteAtlas::textures() const {
    return static_cast<std::size_t>(
        std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture != nullptr; }));
}

}  // namespace mw::sdl
