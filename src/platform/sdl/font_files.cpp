// What the native and the browser font lookups share: the end of the fallback.
#include "platform/device/log.h"
#include "platform/sdl/font_lookup.h"

namespace mw::sdl {

FontFiles completeFontFiles(FontFiles files, const std::string& noneFound) {
    if (!files.bold.found()) files.bold = files.regular;
    if (!files.regular.found()) files.regular = files.bold;
    if (!files.regular.found()) {
        Log::warning(noneFound);
        return files;
    }
    Log::info("Font: " + files.regular.path + ", bold: " + files.bold.path);
    return files;
}

}  // namespace mw::sdl
