#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/storage/atomic_file.h"
#include "platform/storage/save_writer.h"
#include "record/money_and_stuff.h"

namespace mw {

// A progress file is a few kilobytes; a longer file is read up to here (a record ends at its own
// end record, so bytes left behind after it do not matter).
inline constexpr size_t kMaxProgressFileBytes = 1 << 20;

struct ProgressRead {
    // Damaged: read, and not a progress record. Unreadable: could not be opened or read at all
    // (no permission, an I/O error, a folder, a pipe, a link), so nothing is known of what it holds.
    enum class Status { Record, Missing, NoRecord, Damaged, Unreadable };
    Status status = Status::Unreadable;
    MoneyAndStuff record;  // for Record
    std::string error;     // for Damaged and Unreadable
};

// Reads the progress file at any path and changes nothing (the backup tool's dump).
ProgressRead readProgressFile(const std::string& path);

// Writes a record to any path the way the game saves it: the same bytes, written atomically.
FileResult writeProgressFile(const std::string& path, const MoneyAndStuff& record,
                             FileLayer& files = FileLayer::system());

// The progress file in the data folder: "/s.ave" appended to the folder as it is given.
class ProgressFile {
public:
    // A file that may not be written (the folder is read-only, or another game holds it) is only
    // ever read; `whyNotSaving` says why, for the one warning a refused save gives.
    explicit ProgressFile(std::string dataFolder, FileLayer& files = FileLayer::system());
    ProgressFile(std::string dataFolder, std::string whyNotSaving, FileLayer& files = FileLayer::system());

    const std::string& path() const { return path_; }
    std::string damagedPath() const { return path_ + ".damaged"; }

    // The stored record, or none when there is no file or it holds a null object. A file that was
    // read and is not a record is damaged: it is kept aside under a new name ("s.ave.damaged",
    // then time-stamped names, never over an earlier copy) with a warning, and none is returned,
    // so the caller starts a new record without losing the old bytes. A file that cannot be read
    // at all is left where it is, and saving stops for this run so nothing is written over it.
    std::optional<MoneyAndStuff> load();

    // Saves and removals go through `writer` from now on (see SaveWriter): the call returns at
    // once, and a failure is logged when the writer reports it. Reading waits for it first.
    void writeThrough(SaveWriter* writer);

    // Writes the record atomically. On failure, or while saving is off, logs a warning (once
    // while off) and returns false; the file keeps its previous contents. Through a writer, true
    // means queued.
    bool save(const MoneyAndStuff& record);
    bool saving() const { return whyNotSaving_.empty(); }
    // The file as save() writes it, for a caller that writes it with other files (through the
    // writer, which copies it); none while saving is off.
    std::optional<SaveWriter::FilePart> partOf(const MoneyAndStuff& record);

    // Deletes the file if there is one (not while saving is off).
    void remove();

private:
    bool refused();

    std::string path_;
    std::string whyNotSaving_;
    bool warnedNotSaving_ = false;
    static FileLayer& layer(FileLayer* files);
    FileLayer* files_;  // none: the system's
    SaveWriter* writer_ = nullptr;
    std::vector<uint8_t> encoded_;  // the last save's bytes, its storage kept for the next
};

}  // namespace mw
