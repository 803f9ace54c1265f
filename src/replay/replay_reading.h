#pragma once
#include <functional>
#include <optional>
#include <string>

#include "replay/replay_file.h"

namespace mw {

class SaveWriter;

// A replay file read from disk: the replay, or the reason in a player's words.
ReplayDecode readReplayFile(const std::string& path);

// The best run's replay, kept next to the progress file as "best.replay". With a writer, saves
// and removals go through it (see SaveWriter) and reading waits for it first.
class BestRunFile {
public:
    explicit BestRunFile(const std::string& dataFolder, SaveWriter* writer = nullptr);

    const std::string& path() const { return path_; }
    std::string asidePath() const { return path_ + ".damaged"; }

    // The stored best run, or none when there is none. A file that cannot be used (damaged,
    // or from another version) is kept aside with a warning, as "best.replay.damaged" or, when
    // that is taken, a time-stamped name (never over an earlier copy). Something at the path
    // that is not a regular file is left where it is, with a warning.
    std::optional<Replay> load();
    // Written crash-safe: the old best stays whole until the new one is all on disk. `kept` is
    // called once it is (at once, or when the writer reports it).
    bool save(const Replay& replay, std::function<void()> kept = {});
    void remove();

private:
    std::string path_;
    SaveWriter* writer_ = nullptr;
};

}  // namespace mw
