/*
 * Scans the temporary folder once, takes a process id out of each matching name, and deletes a
 * folder only after its type, its owner and the death of that process are confirmed.
 */
#include "platform/storage/leftover_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

namespace mw {

int removeLeftoverFolders(std::string_view prefix) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return 0;
    int removed = 0;
    for (std::filesystem::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const auto dash = rest.find('-');
        // One to nine digits must stand before the dash, so the sum below stays under 1000000000
        // and fits a 32-bit pid_t.
        if (dash == std::string_view::npos || dash == 0 || dash > 9) continue;
        pid_t pid = 0;
        for (char c : rest.substr(0, dash)) {
            if (c < '0' || c > '9') {
                pid = 0;
                break;
            }
            pid = pid * 10 + (c - '0');
        }
        // Only this user's folders, and only when the game that made them is gone.
        struct stat st {};
        if (pid <= 0 || ::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        // Signal 0 delivers nothing and just probes; EPERM still means a live process, so ESRCH
        // alone lets the removal go on.
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code gone;
        if (std::filesystem::remove_all(it->path(), gone) > 0 && !gone) ++removed;
    }
    return removed;
}

}  // namespace mw
