/*
 * Moves one progress record between memory and disk: reading decodes the bytes and changes
 * nothing, writing encodes them and replaces the file atomically. ProgressFile ties both to one
 * path and adds the policy: load() moves a file it cannot read aside, and save() turns a failure
 * into a warning and false. It holds the FileLayer by reference, so that must outlive it.
 */
#include "progress/progress_file.h"

#include "platform/device/log.h"

namespace mw {

ProgressRead readProgressFile(const std::string& path) {
    ProgressRead out;
    FileRead file = readWholeFile(path, kMaxProgressFileBytes);
    switch (file.status) {
        case FileRead::Status::Missing:
            out.status = ProgressRead::Status::Missing;
            out.error = file.error;
            return out;
        case FileRead::Status::Ok:
            break;
        // Whatever else stopped the read counts as Unreadable, not Missing, so load() moves the
        // file aside instead of taking it for a first start.
        default:
            out.status = ProgressRead::Status::Unreadable;
            out.error = file.error;
            return out;
    }
    DecodedProgress decoded = decodeProgress(file.bytes);
    switch (decoded.status) {
        case DecodedProgress::Status::Record:
            out.status = ProgressRead::Status::Record;
            out.record = std::move(decoded.record);
            break;
        case DecodedProgress::Status::NoRecord:
            out.status = ProgressRead::Status::NoRecord;
            break;
        case DecodedProgress::Status::Invalid:
            out.status = ProgressRead::Status::Unreadable;
            out.error = decoded.error;
            break;
    }
    return out;
}

FileResult writeProgressFile(const std::string& path, const MoneyAndStuff& record, FileLayer& files) {
    std::vector<uint8_t> bytes = encodeProgress(record);
    // An empty result is taken as the encoder's failure; returning before the write leaves the
    // file already on disk untouched.
    if (bytes.empty()) return FileResult::failure("the record could not be encoded");
    return writeFileAtomically(path, bytes, files);
}

ProgressFile::ProgressFile(std::string dataFolder, FileLayer& files)
    : path_(std::move(dataFolder) + "/s.ave"), files_(files) {}

std::optional<MoneyAndStuff> ProgressFile::load() {
    if (!fileExists(path_)) return std::nullopt;
    ProgressRead read = readProgressFile(path_);
    switch (read.status) {
        case ProgressRead::Status::Record:
            return std::move(read.record);
        // Still possible after the check above, when the file goes away between that check and the
        // read.
        case ProgressRead::Status::Missing:
        case ProgressRead::Status::NoRecord:
            return std::nullopt;
        case ProgressRead::Status::Unreadable:
            break;
    }
    // The rename has to come before the return: the caller starts a new record, and its next
    // save() would replace the old bytes at this path.
    FileResult kept = renameReplacing(path_, damagedPath(), files_);
    if (kept) {
        Log::warning("Progress file " + path_ + " cannot be read (" + read.error + "); kept as " +
                     damagedPath() + ", starting a new record");
    } else {
        Log::warning("Progress file " + path_ + " cannot be read (" + read.error +
                     ") and could not be kept (" + kept.error + "); starting a new record");
    }
    return std::nullopt;
}

bool ProgressFile::save(const MoneyAndStuff& record) {
    FileResult result = writeProgressFile(path_, record, files_);
    if (!result) Log::warning("Progress file " + path_ + " not saved: " + result.error);
    return result.ok();
}

void ProgressFile::remove() {
    FileResult result = removeFile(path_, files_);
    if (!result) Log::warning("Progress file " + path_ + " not deleted: " + result.error);
}

}  // namespace mw
