#pragma once
#include <optional>
#include <string>

#include "replay/replay_file.h"

namespace mw {

// A replay file read from disk: the replay, or the reason in a player's words.
ReplayDecode readReplayFile(const std::string& path);

// The best run's replay, kept next to the progress file as "best.replay".
class BestRunFile {
public:
    explicit BestRunFile(const std::string& dataFolder);

    const std::string& path() const { return path_; }
    std::string asidePath() const { return path_ + ".damaged"; }

    // The stored best run, or none when there is none. A file that cannot be used (damaged,
    // or from another version) is kept aside as "best.replay.damaged" with a warning.
    std::optional<Replay> load();
    // Written crash-safe: the old best stays whole until the new one is all on disk.
    bool save(const Replay& replay);
    void remove();

private:
    std::string path_;
};

}  // namespace mw
