#include "app/art_keeping.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/device/log.h"
#include "platform/storage/data_folder.h"
#include "scenes/art/game_art.h"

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

}  // namespace

void keepArtBetweenStarts(float scale) {
    const std::string folder = cacheFolder();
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
    keepArtIn(folder + "/art-" + std::to_string(eighths) + "-eighths.book",
              std::string("Moonward ") + MOONWARD_VERSION + " build " + build + " scale " +
                  std::to_string(eighths) + "/8");
}

}  // namespace mw
