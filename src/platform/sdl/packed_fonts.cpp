#include <sys/stat.h>

#include "platform/device/log.h"
#include "platform/sdl/font_lookup.h"

namespace mw::sdl {
namespace {

// The page's data file carries DejaVu Sans, regular and bold, at these places.
constexpr const char* kRegular = "/fonts/DejaVuSans.ttf";
constexpr const char* kBold = "/fonts/DejaVuSans-Bold.ttf";

bool present(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// In a browser there is no font configuration to ask: the fonts come packed with the page.
FontFiles findSystemFonts() {
    FontFiles files;
    if (present(kRegular)) files.regular.path = kRegular;
    if (present(kBold)) {
        files.bold.path = kBold;
        files.bold.heavy = true;
    }
    if (!files.bold.found()) files.bold = files.regular;
    if (!files.regular.found()) files.regular = files.bold;
    if (!files.regular.found()) {
        Log::warning("The page's fonts are missing: texts are not drawn");
        return files;
    }
    Log::info("Font: " + files.regular.path + ", bold: " + files.bold.path);
    return files;
}

}  // namespace mw::sdl
