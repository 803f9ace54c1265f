#include "app/kept_between_starts.h"

#include <sys/stat.h>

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

// The cache folder, made if need be, and the build; nothing when either is missing.
struct KeptPlace {
    std::string folder, build;
    bool usable() const { return !folder.empty() && !build.empty(); }
};
KeptPlace keptPlace(const char* what) {
    KeptPlace place{cacheFolder(), buildStamp()};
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
    keepArtIn(place.folder + "/art-" + std::to_string(eighths) + "-eighths.book",
              std::string("Moonward ") + MOONWARD_VERSION + " build " + place.build + " scale " +
                  std::to_string(eighths) + "/8");
}

void keepMusicBetweenStarts() {
    const KeptPlace place = keptPlace("music is");
    if (!place.usable()) return;
    keepMusicIn(place.folder + "/music.pcm",
                std::string("Moonward ") + MOONWARD_VERSION + " build " + place.build + " music");
}

}  // namespace mw
