#include "app/art_keeping.h"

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

std::string bookFolder() {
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

std::string bookFolder() {
    return cacheFolder();
}

// A book for each scale: a window of another size finds its own.
std::string bookName(long eighths) {
    return "art-" + std::to_string(eighths) + "-eighths.book";
}
#endif

}  // namespace

void keepArtBetweenStarts(float scale) {
    const std::string folder = bookFolder();
    const std::string build = buildStamp();
    if (folder.empty() || build.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::info("No cache folder at " + folder + " (" + ec.message() +
                  "): the pictures are drawn on every start");
        return;
    }
    const long eighths = std::lround(scale * 8.f);
    keepArtIn(folder + "/" + bookName(eighths), std::string("Moonward ") + MOONWARD_VERSION + " build " +
                                                    build + " scale " + std::to_string(eighths) + "/8");
}

}  // namespace mw
