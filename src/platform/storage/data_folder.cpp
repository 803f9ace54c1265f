/*
 * Picks the folders for the game's data and cache from a request, the environment and the
 * account's home, and makes the data folder ready. The choose functions work only on the values
 * passed in and touch neither environment nor disk; fromProcess gathers those values, and
 * openDataFolder creates and checks the chosen folder.
 */
#include "platform/storage/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace mw {
namespace {

std::optional<std::string> environmentValue(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

std::optional<std::string> accountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
        !*found->pw_dir)
        return std::nullopt;
    // pw_dir points into the local buffer, so it is copied out before that goes.
    return std::string(found->pw_dir);
}

// An environment filled in by hand may hold an empty string; it counts as unset, which also makes
// front() below valid.
bool set(const std::optional<std::string>& v) {
    return v && !v->empty();
}

}  // namespace

DataFolderEnvironment DataFolderEnvironment::fromProcess() {
    DataFolderEnvironment env;
    env.moonwardData = environmentValue("MOONWARD_DATA");
    env.xdgDataHome = environmentValue("XDG_DATA_HOME");
    env.home = environmentValue("HOME");
    if (!env.home) env.home = accountHome();
    return env;
}

std::string chooseDataFolder(const std::string& requested, const DataFolderEnvironment& env) {
    if (!requested.empty()) return requested;
    if (set(env.moonwardData)) return *env.moonwardData;
    // A relative XDG_DATA_HOME is to be ignored, as the desktop conventions say.
    if (set(env.xdgDataHome) && env.xdgDataHome->front() == '/') return *env.xdgDataHome + "/moonward";
    // With XDG_DATA_HOME "data" and home "/home/p", the relative value is passed over and this
    // gives "/home/p/.local/share/moonward".
    if (set(env.home)) return *env.home + "/.local/share/moonward";
    return {};
}

std::string chooseCacheFolder(const std::optional<std::string>& xdgCacheHome,
                              const std::optional<std::string>& home) {
    if (set(xdgCacheHome) && xdgCacheHome->front() == '/') return *xdgCacheHome + "/moonward";
    if (set(home)) return *home + "/.cache/moonward";
    return {};
}

std::string cacheFolder() {
    return chooseCacheFolder(environmentValue("XDG_CACHE_HOME"), DataFolderEnvironment::fromProcess().home);
}

DataFolderResult openDataFolder(const std::string& requested, const DataFolderEnvironment& env) {
    namespace fs = std::filesystem;
    DataFolderResult result;
    const std::string path = chooseDataFolder(requested, env);
    if (path.empty()) {
        result.error = "no data folder: HOME is not set; give one with --data-dir DIR or MOONWARD_DATA";
        return result;
    }
    std::error_code ec;
    // Makes missing parents too; a folder already there is no error.
    fs::create_directories(path, ec);
    if (ec) {
        result.error = "cannot create the data folder " + path + ": " + ec.message();
        return result;
    }
    if (!fs::is_directory(path, ec)) {
        result.error = "the data folder " + path + " is not a folder";
        return result;
    }
    // Creating files in a folder takes both write and search permission. A folder without them is
    // still a success: path is set, error stays empty and writable is false.
    result.writable = access(path.c_str(), W_OK | X_OK) == 0;
    result.path = path;
    return result;
}

}  // namespace mw
