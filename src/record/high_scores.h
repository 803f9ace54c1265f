#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/atomic_file.h"
#include "platform/storage/save_writer.h"

namespace mw {

// One run in the table of this device's best runs.
struct HighScore {
    int score = 0;
    int level = 0;          // the level reached
    std::int64_t date = 0;  // when the run ended, seconds since 1970 (UTC)
    bool operator==(const HighScore&) const = default;
};

// The ten best runs, best first; of two equal scores the earlier run stays above.
class HighScoreTable {
public:
    static constexpr std::size_t kRows = 10;

    const std::vector<HighScore>& entries() const { return entries_; }
    // Puts the run in its place. Its row (0 is the best), or nothing when it is not among the ten.
    std::optional<std::size_t> add(const HighScore& run);
    // Takes a row out (a run that goes on after a power jump is put in again with its new score).
    void remove(std::size_t row);

    // The file's text: a first line naming the format, then one "score level date" line a run.
    std::string toText() const;
    // The same into `out` (replacing what it held), which keeps its storage from one save to the next.
    void toText(std::string& out) const;
    // Nothing when the text is not a table of this format (any line out of place or out of range).
    static std::optional<HighScoreTable> fromText(std::string_view text);

private:
    std::vector<HighScore> entries_;
};

// The table's file, "highscores.txt" next to the progress file, written the same crash-safe way.
// A damaged file is kept aside and a new table started; a data folder the game may not write to
// (another game holds it, it is read-only) is read and left as it is.
class HighScoreFile {
public:
    static constexpr std::size_t kMaxBytes = 4096;

    HighScoreFile(std::string dataFolder, std::string whyNotSaving, FileLayer& files = FileLayer::system());
    // Waits for the writer's saves of the table first.
    HighScoreTable load();
    // Written through the writer when there is one (the call returns at once, a failure is
    // logged when the writer reports it, and true means queued), else before it returns.
    bool save(const HighScoreTable& table);
    void writeThrough(SaveWriter* writer);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string whyNotSaving_;
    FileLayer& files_;
    SaveWriter* writer_ = nullptr;
    std::string text_;  // the last save's text, its storage kept for the next
};

// "2026-12-24": the run's date as the table shows it, in the player's time zone.
std::string highScoreDate(std::int64_t date);

}  // namespace mw
