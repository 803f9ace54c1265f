#include "app/kept_between_starts.h"

#include <sys/stat.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/device/log.h"
#include "platform/storage/data_folder.h"
#include "scenes/art/game_art.h"
#include "scenes/sounds/game_sounds.h"

namespace mw {
namespace {

#ifdef __EMSCRIPTEN__
// The page's build, as the page names it: its game files' content names, which change with every
// build. Empty where the page does not say (then nothing is kept).
EM_JS(int, pageBuildName, (char* out, int size), {
    const name = String(Module.gameBuild || "");
    stringToUTF8(name, out, size);
    return lengthBytesUTF8(name);
});

std::string buildStamp() {
    char name[256] = {};
    const int length = pageBuildName(name, sizeof name);
    return length > 0 && length < static_cast<int>(sizeof name) ? std::string(name) : std::string();
}

// The page keeps the book in a browser storage of its own (page.js mounts it), one book at a time:
// a new build or another scale writes over the one kept before.
constexpr const char* kPageArtFolder = "/art";

std::string keptFolder() {
    std::error_code ec;
    return std::filesystem::is_directory(kPageArtFolder, ec) ? kPageArtFolder : std::string();
}

std::string bookName(long) {
    return "book";
}
#else
// The running program's size and change time: every build, and every install of one, differs.
std::string buildStamp() {
#ifdef __linux__
    struct stat self {};
    if (::stat("/proc/self/exe", &self) != 0) return {};
    return std::to_string(self.st_size) + "." + std::to_string(self.st_mtim.tv_sec) + "." +
           std::to_string(self.st_mtim.tv_nsec);
#else
    return {};
#endif
}

std::string keptFolder() {
    return cacheFolder();
}

// A book for each scale: a window of another size finds its own.
std::string bookName(long eighths) {
    return "art-" + std::to_string(eighths) + "-eighths.book";
}
#endif

// The cache folder, made if need be, and the build; nothing when either is missing.
struct KeptPlace {
    std::string folder, build;
    bool usable() const { return !folder.empty() && !build.empty(); }
};
KeptPlace keptPlace(const char* what) {
    KeptPlace place{keptFolder(), buildStamp()};
    if (!place.usable()) return {};
    std::error_code ec;
    std::filesystem::create_directories(place.folder, ec);
    if (ec) {
        Log::info("No cache folder at " + place.folder + " (" + ec.message() + "): the " + what +
                  " made on every start");
        return {};
    }
    return place;
}

}  // namespace

void keepArtBetweenStarts(float scale) {
    const KeptPlace place = keptPlace("pictures are");
    if (!place.usable()) return;
    const long eighths = std::lround(scale * 8.f);
    keepArtIn(place.folder + "/" + bookName(eighths), std::string("Moonward ") + MOONWARD_VERSION +
                                                          " build " + place.build + " scale " +
                                                          std::to_string(eighths) + "/8");
}

void keepMusicBetweenStarts() {
    const KeptPlace place = keptPlace("music is");
    if (!place.usable()) return;
    keepMusicIn(place.folder + "/music.pcm",
                std::string("Moonward ") + MOONWARD_VERSION + " build " + place.build + " music");
}

}  // namespace mw
