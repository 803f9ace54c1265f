#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "platform/storage/atomic_file.h"
#include "progress/money_and_stuff.h"

namespace mw {

// A progress file is a few kilobytes; anything past this is not one.
inline constexpr size_t kMaxProgressFileBytes = 1 << 20;

struct ProgressRead {
    enum class Status { Record, Missing, NoRecord, Unreadable };
    Status status = Status::Unreadable;
    MoneyAndStuff record;  // for Record
    std::string error;     // for Unreadable
};

// Reads the progress file at any path and changes nothing (the backup tool's dump).
ProgressRead readProgressFile(const std::string& path);

// Writes a record to any path the way the game saves it: the same bytes, written atomically.
FileResult writeProgressFile(const std::string& path, const MoneyAndStuff& record,
                             FileLayer& files = FileLayer::system());

// The progress file in the data folder: "/s.ave" appended to the folder as it is given.
class ProgressFile {
public:
    explicit ProgressFile(std::string dataFolder, FileLayer& files = FileLayer::system());

    const std::string& path() const { return path_; }
    std::string damagedPath() const { return path_ + ".damaged"; }

    // The stored record, or none when there is no file or it holds a null object. A file that
    // exists but cannot be read is kept as "s.ave.damaged" (replacing an older one) with a warning,
    // and none is returned, so the caller starts a new record without losing the old bytes.
    std::optional<MoneyAndStuff> load();

    // Writes the record atomically. On failure logs a warning and returns false; the file keeps
    // its previous contents.
    bool save(const MoneyAndStuff& record);

    // Deletes the file if there is one.
    void remove();

private:
    std::string path_;
    FileLayer& files_;
};

}  // namespace mw
