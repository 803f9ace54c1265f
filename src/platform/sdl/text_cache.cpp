/*
 * Turns strings into textures through SDL_ttf and remembers them, together with the results of
 * fitting strings into boxes. A miss in get() renders the text into one surface, uploads it,
 * evicts from the tail of the list and puts the new entry at the front. fit() has its own list and
 * index, and measures with the same pool of open fonts that rendering draws with. Both indexes are
 * keyed by views into strings the list entries own, so an index key has to go before its entry
 * does.
 */
#include "platform/sdl/text_cache.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/device/log.h"
#include "platform/sdl/surface_blend.h"

namespace mw::sdl {
namespace {

// Has to stay at two or more: renderLines holds the fill font while it opens the outline font.
constexpr std::size_t kMaxOpenFonts = 12;

// Drops the low alpha byte: 0x11223380 becomes 0x11, 0x22, 0x33 at 255. The outline's alpha is
// applied later by blendOver, and would count twice if it were kept here.
SDL_Color opaque(std::uint32_t rgba) {
    return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
            255};
}

std::size_t mix(std::size_t seed, std::size_t v) {
    return seed ^ (v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

// A font file read into the address space once: opened from the disk for each size, the font
// renderer asks the system for every table and glyph it reads (a seek and a read each), which was
// most of the time the first frame spent on its texts. Nothing when the file cannot be mapped:
// the font is then opened from its path.
struct TextCache::MappedFile {
    explicit MappedFile(const std::string& path) {
#ifndef __EMSCRIPTEN__
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            // The mapping stays valid after the descriptor is closed. If it fails, `data` stays
            // null and font() opens the path instead.
            void* at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) {
                data = at;
                size = static_cast<std::size_t>(st.st_size);
            }
        }
        ::close(fd);
#else
        (void)path;
#endif
    }
    ~MappedFile() {
#ifndef __EMSCRIPTEN__
        if (data) ::munmap(data, size);
#endif
    }
    // A copy would unmap the same range a second time.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    void* data = nullptr;
    std::size_t size = 0;
};

std::size_t TextCache::KeyHash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    h = mix(h, static_cast<std::size_t>(k.style.pixelSize));
    h = mix(h, static_cast<std::size_t>(k.style.fill));  // both colours, also where size_t has 32 bits
    h = mix(h, static_cast<std::size_t>(k.style.outlineColor));
    // The flags and alignment share one number without overlapping: bold, outlined and centred
    // gives 1 | 2 | 4 = 7.
    h = mix(h, (k.style.bold ? 1u : 0u) | (k.style.outline ? 2u : 0u) |
                   (static_cast<unsigned>(k.style.align) << 2));
    return h;
}

std::size_t TextCache::FitKeyHash::operator()(const FitKeyView& k) const {
    std::size_t h = KeyHash{}(KeyView{k.text, k.style});
    h = mix(h, static_cast<std::size_t>(k.boxWidth));  // apart, also where size_t has 32 bits
    h = mix(h, static_cast<std::size_t>(k.boxHeight));
    // The shift leaves the lowest bit free for `wrap`: 12 pixels with wrapping gives 25.
    return mix(h, static_cast<std::size_t>(k.minPixels) << 1 | (k.wrap ? 1u : 0u));
}

// Sizes as renderLines draws them: the fill's width plus the outline on both sides.
class TextCache::FontMeasure : public TextMeasure {
public:
    FontMeasure(TextCache& cache, const TextStyle& style) : cache_(cache), style_(style) {}
    int lineWidth(std::string_view line, int pixelSize) override {
        // Asked for again on each call, because opening other sizes while fitting may have closed
        // a font obtained earlier.
        TTF_Font* f = cache_.font(pixelSize, style_.bold, 0);
        if (!f || line.empty()) return 0;
        int w = 0, h = 0;
        // A view need not end in a zero byte, which SDL_ttf requires; the member string reuses its
        // buffer from line to line.
        scratch_.assign(line);
        if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0) return 0;
        return w + 2 * outline(pixelSize);
    }
    // The last line counts its full height and the others one line skip. Three lines with skip 20,
    // height 18 and outline 2 take 2 * 20 + 18 + 4 = 62.
    int height(int lines, int pixelSize) override {
        TTF_Font* f = cache_.font(pixelSize, style_.bold, 0);
        if (!f) return 0;
        return (lines - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f) + 2 * outline(pixelSize);
    }

private:
    // Has to follow the same rule as renderLines, where a fully transparent outline takes no room,
    // or fitted sizes would differ from the drawn ones.
    int outline(int pixelSize) const {
        return style_.outline && (style_.outlineColor & 0xff) ? outlineFor(pixelSize) : 0;
    }
    // Both references are borrowed, so a measure must not outlive the fit() call that makes it.
    TextCache& cache_;
    const TextStyle& style_;
    std::string scratch_;
};

// The result refers to a list entry and holds until the fits are cleared by a later miss. Without
// a font it refers to `unfitted_`, which the next such call overwrites.
const FittedText& TextCache::fit(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight,
                                 int minPixels, bool wrap) {
    const FitKeyView key{text, style, boxWidth, boxHeight, minPixels, wrap};
    if (auto it = fitIndex_.find(key); it != fitIndex_.end()) return it->second->fitted;
    if (!available_) {
        unfitted_ = {style.pixelSize, std::string(text), false};
        return unfitted_;
    }
    // Fits are small and quick to make again: when there are too many, all go.
    if (fits_.size() >= kMaxEntries) {
        fitIndex_.clear();
        fits_.clear();
    }
    FontMeasure measure(*this, style);
    fits_.push_front({std::string(text), key,
                      fitText(text, style.pixelSize, minPixels, boxWidth, boxHeight, wrap, measure)});
    FitEntry& stored = fits_.front();
    // The key still views the caller's string here. It is pointed at the entry's own copy only
    // once the entry is in the list, since moving a short string can change where its characters
    // are.
    stored.key.text = stored.text;
    fitIndex_.emplace(stored.key, fits_.begin());
    return stored.fitted;
}

TextCache::TextCache(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {
    entries_.reserve(kMaxEntries * 2);
    openFonts_.reserve(kMaxOpenFonts);
    // Leaving here keeps `available_` false, so get() returns nullptr and the destructor does not
    // call TTF_Quit without a matching TTF_Init.
    if (!fonts_.regular.found()) return;
    if (TTF_Init() != 0) {
        Log::warning(std::string("The text renderer could not start: ") + TTF_GetError() +
                     "; texts are not drawn");
        return;
    }
    available_ = true;
    regularFile_ = std::make_unique<MappedFile>(fonts_.regular.path);
    // When both faces share a file, font() falls back to the regular mapping for bold too.
    boldFile_ =
        fonts_.bold.path == fonts_.regular.path ? nullptr : std::make_unique<MappedFile>(fonts_.bold.path);
}

TextCache::~TextCache() {
    entries_.clear();
    lru_.clear();
    openFonts_.clear();  // before the files they read go
    if (available_) TTF_Quit();
}

// The step grows with the size: 70 has step 4, 70 / 4 = 17.5 rounds to 18, giving 72. The negated
// test also turns NaN into 0, a size get() refuses.
int TextCache::bucketFor(float pixels) {
    if (!(pixels > 0)) return 0;
    const int step = pixels <= 32 ? 1 : pixels <= 64 ? 2 : pixels <= 128 ? 4 : 8;
    const int size = static_cast<int>(std::lround(pixels / static_cast<float>(step))) * step;
    return std::clamp(size, kMinPixels, kMaxPixels);
}

// About a fourteenth of the size, at least one pixel: 28 gives 2, and 4 gives 1.
int TextCache::outlineFor(int pixelSize) {
    return std::max(1, static_cast<int>(std::lround(pixelSize / 14.0)));
}

// Finds an open font or opens one, closing the least recently used when the pool is full. The
// caller borrows the pointer, and a later call that opens another font may close it.
TTF_Font* TextCache::font(int size, bool bold, int outline) {
    ++fontClock_;
    for (Font& f : openFonts_) {
        if (f.size == size && f.bold == bold && f.outline == outline) {
            f.lastUse = fontClock_;
            return f.handle.get();
        }
    }
    const FontFace& face = bold ? fonts_.bold : fonts_.regular;
    const MappedFile* file = bold && boldFile_ ? boldFile_.get() : regularFile_.get();
    // SDL reads straight from the mapping without copying it, so the mapping has to outlive the
    // font.
    SDL_RWops* bytes =
        file && file->data ? SDL_RWFromConstMem(file->data, static_cast<int>(file->size)) : nullptr;
    // The 1 hands `bytes` to SDL_ttf, which frees it when the font closes and also when opening
    // fails.
    FontHandle handle(bytes ? TTF_OpenFontIndexRW(bytes, 1, size, face.index)
                            : TTF_OpenFontIndex(face.path.c_str(), size, face.index));
    if (!handle) {
        if (!warned_) Log::warning("The font " + face.path + " could not be opened: " + TTF_GetError());
        warned_ = true;
        return nullptr;
    }
    if (bold && !face.heavy) TTF_SetFontStyle(handle.get(), TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(handle.get(), outline);
    // Room is made only after the new font has opened, so a failed opening closes nothing.
    if (openFonts_.size() >= kMaxOpenFonts) {
        auto oldest = std::min_element(openFonts_.begin(), openFonts_.end(),
                                       [](const Font& a, const Font& b) { return a.lastUse < b.lastUse; });
        openFonts_.erase(oldest);
    }
    openFonts_.push_back({size, bold, outline, std::move(handle), fontClock_});
    return openFonts_.back().handle.get();
}

SurfaceHandle TextCache::renderLines(std::string_view text, const TextStyle& style) {
    TTF_Font* fill = font(style.pixelSize, style.bold, 0);
    if (!fill) return nullptr;
    const int outline = style.outline && (style.outlineColor & 0xff) ? outlineFor(style.pixelSize) : 0;
    // The fill font was just used, so opening the outline font never closes it.
    TTF_Font* stroke = outline ? font(style.pixelSize, style.bold, outline) : nullptr;

    const std::vector<std::string_view> split = textLines(text);
    // Copied into strings because SDL_ttf needs each line to end in a zero byte.
    const std::vector<std::string> lines(split.begin(), split.end());
    std::vector<SurfaceHandle> fills(lines.size());
    int widest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line has no surface but keeps its row, as `y` is counted from the line's index.
        if (lines[i].empty()) continue;
        fills[i] = toArgb(SurfaceHandle(TTF_RenderUTF8_Blended(fill, lines[i].c_str(), opaque(style.fill))));
        if (fills[i]) widest = std::max(widest, fills[i]->w);
    }
    if (widest == 0) return nullptr;

    const int skip = TTF_FontLineSkip(fill);
    // Some line has a width by now, so there is at least one line and the subtraction cannot wrap
    // round.
    const int height = static_cast<int>(lines.size() - 1) * skip + TTF_FontHeight(fill) + 2 * outline;
    SurfaceHandle out(
        SDL_CreateRGBSurfaceWithFormat(0, widest + 2 * outline, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    SDL_FillRect(out.get(), nullptr, 0);
    const float outlineAlpha = static_cast<float>(style.outlineColor & 0xff) / 255.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!fills[i]) continue;
        const int w = fills[i]->w;
        const int x = style.align == TextAlign::Left    ? outline
                      : style.align == TextAlign::Right ? outline + widest - w
                                                        : outline + (widest - w) / 2;
        const int y = outline + static_cast<int>(i) * skip;
        // The outline goes under the fill, so the letters keep their full shape and colour.
        if (stroke) {
            SurfaceHandle ring = toArgb(
                SurfaceHandle(TTF_RenderUTF8_Blended(stroke, lines[i].c_str(), opaque(style.outlineColor))));
            // The stroked picture is larger by the outline on each side, so it starts that much
            // earlier to line up with the fill.
            if (ring) blendOver(*out, *ring, x - outline, y - outline, outlineAlpha);
        }
        blendOver(*out, *fills[i], x, y, 1.0f);
    }
    return out;
}

// Checking the tail is enough for staleness, as the list is ordered by last use: an entry last
// used at lookup 100 is stale from 1125. A picture larger than kMaxBytes empties the list and is
// still stored.
void TextCache::evictUntilFits(std::size_t incomingBytes) {
    while (!lru_.empty() && (lru_.size() >= kMaxEntries || bytes_ + incomingBytes > kMaxBytes ||
                             lru_.back().lastUse + kStaleLookups < lookups_)) {
        Entry& last = lru_.back();
        // The key views the entry's string, so it is erased while the entry still exists.
        entries_.erase(KeyView{last.text, last.style});
        bytes_ -= last.bytes;
        lru_.pop_back();
    }
}

// The pointer is borrowed and holds until the entry is evicted, which a later miss can do.
const TextPicture* TextCache::get(std::string_view text, const TextStyle& style) {
    if (!available_ || text.empty() || style.pixelSize <= 0) return nullptr;
    ++lookups_;
    if (auto it = entries_.find(KeyView{text, style}); it != entries_.end()) {
        it->second->lastUse = lookups_;
        // Splicing relinks the node without moving the entry, so the index's iterators and string
        // views stay valid.
        if (it->second != lru_.begin()) lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->texture ? &it->second->picture : nullptr;
    }

    ++renders_;
    SurfaceHandle surface = renderLines(text, style);
    Entry entry;
    entry.text = std::string(text);
    entry.style = style;
    entry.lastUse = lookups_;
    if (surface) {
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
            entry.picture = {entry.texture.get(), surface->w, surface->h};
            // Counted at four bytes a pixel: 200 x 50 is 40000. A failed text keeps 0 bytes but
            // still counts towards kMaxEntries.
            entry.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
        }
    }
    // A text that cannot be drawn is remembered too, so it is not tried again every frame.
    evictUntilFits(entry.bytes);
    lru_.push_front(std::move(entry));
    Entry& stored = lru_.front();
    bytes_ += stored.bytes;
    // The key is built from the stored string, as the caller's text may be gone after this call.
    entries_.emplace(KeyView{stored.text, stored.style}, lru_.begin());
    return stored.texture ? &stored.picture : nullptr;
}

}  // namespace mw::sdl
