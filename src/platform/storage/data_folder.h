#pragma once
#include <optional>
#include <string>

namespace mw {

// The environment that decides where the data folder is. Empty values count as unset.
struct DataFolderEnvironment {
    std::optional<std::string> moonwardData;  // $MOONWARD_DATA
    std::optional<std::string> xdgDataHome;   // $XDG_DATA_HOME (only an absolute path counts)
    std::optional<std::string> home;          // $HOME, else the account's home folder

    static DataFolderEnvironment fromProcess();
};

struct DataFolderResult {
    std::string path;       // the folder, existing, when ok
    bool writable = false;  // false: the game may read it but not save in it
    std::string error;      // what went wrong otherwise
    bool ok() const { return error.empty(); }
};

// Where the settings and the progress live: `requested` (the --data-dir flag) when given, else
// $MOONWARD_DATA, else $XDG_DATA_HOME/moonward, else ~/.local/share/moonward. Empty when
// nothing names a place.
std::string chooseDataFolder(const std::string& requested, const DataFolderEnvironment& env);

// Where what the game can make again is kept (its drawn pictures): $XDG_CACHE_HOME/moonward
// (only an absolute path counts), else ~/.cache/moonward. Empty when nothing names a place.
std::string chooseCacheFolder(const std::optional<std::string>& xdgCacheHome,
                              const std::optional<std::string>& home);
// The same from the process's environment.
std::string cacheFolder();

// Chooses the folder and makes it (with its parents) when missing. A folder that is there but
// read-only is still given (not writable), so the game can play without saving.
DataFolderResult openDataFolder(const std::string& requested, const DataFolderEnvironment& env);

}  // namespace mw
