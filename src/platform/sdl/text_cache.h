#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/font_lookup.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/ui/text_fit.h"

namespace mw::sdl {

enum class TextAlign { Left, Center, Right };

// Everything that changes the picture of a text, apart from the string itself. Colours are
// packed 0xRRGGBBAA; the fill's alpha is left out (it is applied when the picture is drawn, so a
// fading label keeps its picture).
struct TextStyle {
    int pixelSize = 0;  // a size bucket (see TextCache::bucketFor)
    bool bold = true;
    std::uint32_t fill = 0xffffff00;
    bool outline = true;
    std::uint32_t outlineColor = 0;
    TextAlign align = TextAlign::Center;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextPicture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels at the style's pixelSize
};

// Text pictures through SDL_ttf: each (string, style) is rendered once and kept while it is in
// use, the least recently used going first once the cache is full. Looking up a text that is
// already there allocates nothing, so a steady frame costs only hashing.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontFiles fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool available() const { return available_; }
    // The picture of `text` in `style`, or nullptr when it cannot be drawn (no font, empty text).
    const TextPicture* get(std::string_view text, const TextStyle& style);

    // How `text` in `style` (its pixelSize the largest wanted) shows in a box of `boxWidth` x
    // `boxHeight` pixels, shrunk down to `minPixels` and then cut (see fitText). Remembered, so a
    // steady frame measures nothing.
    const FittedText& fit(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight,
                          int minPixels, bool wrap);

    // Text sizes are rendered at a few sizes only, and the picture is scaled to the exact size,
    // so a label that grows in an animation does not render a new picture every frame.
    static int bucketFor(float pixels);
    // The outline thickness, in pixels, for a size bucket.
    static int outlineFor(int pixelSize);

    std::size_t size() const { return entries_.size(); }
    std::size_t renders() const { return renders_; }

    static constexpr std::size_t kMaxEntries = 256;
    static constexpr std::size_t kMaxBytes = 48u << 20;
    // A picture not asked for over this many lookups goes when a new one is made: a counter that
    // changes every frame leaves its old values behind, and they would otherwise fill the cache
    // (tens of MiB of textures) while never shown again.
    static constexpr std::uint64_t kStaleLookups = 1024;
    static constexpr int kMinPixels = 4;
    static constexpr int kMaxPixels = 320;

private:
    struct KeyView {
        std::string_view text;
        TextStyle style;
        friend bool operator==(const KeyView&, const KeyView&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const KeyView& k) const;
    };
    struct Entry {
        std::string text;  // the key's string view points here
        TextStyle style;
        TextPicture picture;
        TextureHandle texture;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;  // the lookup that last asked for it
    };
    struct Font {
        int size = 0;
        bool bold = false;
        int outline = 0;
        FontHandle handle;
        std::uint64_t lastUse = 0;
    };

    struct FitKeyView {
        std::string_view text;
        TextStyle style;
        int boxWidth, boxHeight, minPixels;
        bool wrap;
        friend bool operator==(const FitKeyView&, const FitKeyView&) = default;
    };
    struct FitKeyHash {
        std::size_t operator()(const FitKeyView& k) const;
    };
    struct FitEntry {
        std::string text;  // the key's string view points here
        FitKeyView key;
        FittedText fitted;
    };
    class FontMeasure;

    TTF_Font* font(int size, bool bold, int outline);
    SurfaceHandle renderLines(std::string_view text, const TextStyle& style);
    void evictUntilFits(std::size_t incomingBytes);

    SDL_Renderer* renderer_;
    FontFiles fonts_;
    // The font files mapped into memory: each size opened reads from there, not from the disk.
    struct MappedFile;
    std::unique_ptr<MappedFile> regularFile_, boldFile_;
    bool available_ = false;
    bool warned_ = false;
    std::list<Entry> lru_;  // most recently used first
    std::unordered_map<KeyView, std::list<Entry>::iterator, KeyHash> entries_;
    std::size_t bytes_ = 0;
    std::size_t renders_ = 0;
    std::uint64_t lookups_ = 0;
    std::list<FitEntry> fits_;
    std::unordered_map<FitKeyView, std::list<FitEntry>::iterator, FitKeyHash> fitIndex_;
    FittedText unfitted_;
    std::vector<Font> openFonts_;
    std::uint64_t fontClock_ = 0;
};

}  // namespace mw::sdl
