/*
 * Asks fontconfig which files to draw regular and bold text with, either on the spot or on a
 * thread started earlier. Each style goes through pick(), which calls match() with looser demands
 * until a face is found, and completeFontFiles() then lets one style stand in for the other. A
 * lookup started ahead leaves its future in one shared slot guarded by a mutex. findSystemFonts()
 * empties that slot and waits for the answer, or runs the lookup itself when the slot is empty.
 */
#include "platform/sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/device/log.h"

namespace mw::sdl {
namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using ConfigHandle = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternHandle = std::unique_ptr<FcPattern, PatternDeleter>;

// The letters the game's Spanish texts need beyond plain ASCII: ¡ ¿ á é í ó ú ñ ü and capitals.
constexpr FcChar32 kNeededLetters[] = {0xA1, 0xBF, 0xE1, 0xE9, 0xED, 0xF3,
                                       0xFA, 0xF1, 0xFC, 0xC1, 0xC9, 0xD1};

// A pattern can carry several family names, so the index runs until fontconfig has no more. The
// comparison is exact, including case.
bool hasFamily(FcPattern* p, std::string_view family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (family == reinterpret_cast<const char*>(value)) return true;
    return false;
}

bool coversNeededLetters(FcPattern* p) {
    FcCharSet* set = nullptr;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &set) != FcResultMatch || !set) return false;
    for (FcChar32 c : kNeededLetters)
        if (!FcCharSetHasChar(set, c)) return false;
    return true;
}

// The best face for a fontconfig pattern such as "sans-serif:bold", or nothing when the match
// is not a scalable font file (that shows the game's letters, when `allLetters`).
FontFace match(FcConfig* config, const char* name, std::string_view family, bool allLetters) {
    PatternHandle pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name)));
    if (!pattern) return {};
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitutions have to come before FcFontMatch, which expects a pattern already filled
    // in by the configuration's rules and the defaults.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternHandle found(FcFontMatch(config, pattern.get(), &result));
    if (!found || result != FcResultMatch) return {};
    // Fontconfig answers with the nearest font it has, so a request for a missing family still
    // succeeds with another one. Comparing the name turns that into "not found" and lets pick() go
    // on to the general request.
    if (!family.empty() && !hasFamily(found.get(), family)) return {};

    FcBool scalable = FcFalse;
    if (FcPatternGetBool(found.get(), FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) return {};
    if (allLetters && !coversNeededLetters(found.get())) return {};
    FcChar8* file = nullptr;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    FontFace face;
    // The string belongs to the `found` pattern, so it is copied before that is freed on return.
    face.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &face.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &weight);
    // A request for bold may be answered with a regular face, so the weight is read from the match
    // and not assumed from the request.
    face.heavy = weight >= FC_WEIGHT_DEMIBOLD;
    return face;
}

FontFace pick(FcConfig* config, const char* preferred, const char* general) {
    FontFace face = match(config, preferred, "DejaVu Sans", true);
    if (!face.found()) face = match(config, general, {}, true);
    if (!face.found()) {
        // Better a label with a missing accent than no label at all.
        face = match(config, general, {}, false);
        if (face.found())
            Log::warning("The font " + face.path + " lacks some accented letters of the game's texts");
    }
    return face;
}

FontFiles lookUpSystemFonts() {
    FontFiles files;
    ConfigHandle config(FcInitLoadConfigAndFonts());
    if (!config) {
        Log::warning("Fontconfig could not be loaded: texts are not drawn");
        return files;
    }
    files.regular = pick(config.get(), "DejaVu Sans", "sans-serif");
    files.bold = pick(config.get(), "DejaVu Sans:bold", "sans-serif:bold");
    return completeFontFiles(std::move(files), "No scalable sans-serif font was found: texts are not drawn");
}

// A lookup started ahead, taken by the next findSystemFonts().
struct LookupAhead {
    std::mutex lock;
    std::future<FontFiles> files;
};
LookupAhead& lookupAhead() {
    static LookupAhead ahead;
    return ahead;
}

}  // namespace

void findSystemFontsAhead() {
    LookupAhead& ahead = lookupAhead();
    const std::lock_guard hold(ahead.lock);
    // A lookup still waiting to be taken is left alone: assigning over its future would block here
    // until that thread finished.
    if (!ahead.files.valid()) ahead.files = std::async(std::launch::async, lookUpSystemFonts);
}

FontFiles findSystemFonts() {
    std::future<FontFiles> started;
    {
        LookupAhead& ahead = lookupAhead();
        const std::lock_guard hold(ahead.lock);
        started = std::move(ahead.files);
    }
    // Waiting happens after the lock is released. The move left the slot empty, so a later call
    // without a new head start looks the fonts up again.
    return started.valid() ? started.get() : lookUpSystemFonts();
}

}  // namespace mw::sdl
