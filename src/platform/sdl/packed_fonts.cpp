#include <sys/stat.h>

#include <utility>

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
    return completeFontFiles(std::move(files), "The page's fonts are missing: texts are not drawn");
}

}  // namespace mw::sdl
