#include "record/progress_file.h"

#include "platform/device/log.h"
#include "platform/storage/save_writer.h"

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
        case FileRead::Status::TooLarge:
            break;
        case FileRead::Status::Failed:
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
            // Only the first part of a long file was read: what follows is unknown, so it is not
            // called damaged.
            out.status = file.status == FileRead::Status::TooLarge ? ProgressRead::Status::Unreadable
                                                                   : ProgressRead::Status::Damaged;
            out.error = file.status == FileRead::Status::TooLarge
                            ? file.error + " and its start is not a record"
                            : decoded.error;
            break;
    }
    return out;
}

FileResult writeProgressFile(const std::string& path, const MoneyAndStuff& record, FileLayer& files) {
    std::vector<uint8_t> bytes = encodeProgress(record);
    if (bytes.empty()) return FileResult::failure("the record could not be encoded");
    return writeFileAtomically(path, bytes, files);
}

ProgressFile::ProgressFile(std::string dataFolder, FileLayer& files)
    : ProgressFile(std::move(dataFolder), std::string(), files) {}

ProgressFile::ProgressFile(std::string dataFolder, std::string whyNotSaving, FileLayer& files)
    : path_(std::move(dataFolder) + "/s.ave"),
      whyNotSaving_(std::move(whyNotSaving)),
      // The system's layer is looked up at each write (a test may put another in its place).
      files_(&files == &FileLayer::system() ? nullptr : &files) {}

FileLayer& ProgressFile::layer(FileLayer* files) {
    return files ? *files : FileLayer::system();
}

std::optional<MoneyAndStuff> ProgressFile::load() {
    if (writer_) writer_->flush();
    ProgressRead read = readProgressFile(path_);
    switch (read.status) {
        case ProgressRead::Status::Record:
            return std::move(read.record);
        case ProgressRead::Status::Missing:
        case ProgressRead::Status::NoRecord:
            return std::nullopt;
        case ProgressRead::Status::Unreadable:
            Log::warning("Progress file " + path_ + " cannot be read (" + read.error +
                         "); it is left as it is and progress is not saved until the game starts with it "
                         "readable");
            if (saving()) whyNotSaving_ = path_ + " could not be read";
            warnedNotSaving_ = true;
            return std::nullopt;
        case ProgressRead::Status::Damaged:
            break;
    }
    if (!saving()) {
        // Not ours to move: the game that may write here (or a writable folder) decides.
        Log::warning("Progress file " + path_ + " is damaged (" + read.error + "); starting a new record");
        return std::nullopt;
    }
    std::string keptAs;
    FileResult kept = keepDamagedAside(path_, keptAs);
    if (kept) {
        Log::warning("Progress file " + path_ + " is damaged (" + read.error + "); kept as " + keptAs +
                     ", starting a new record");
    } else {
        Log::warning("Progress file " + path_ + " is damaged (" + read.error +
                     ") and could not be kept aside (" + kept.error +
                     "); it is left as it is and progress is not saved");
        whyNotSaving_ = path_ + " could not be kept aside";
        warnedNotSaving_ = true;
    }
    return std::nullopt;
}

void ProgressFile::writeThrough(SaveWriter* writer) {
    writer_ = writer;
    // A record is a few hundred bytes; room for many more skins than the game has.
    if (writer_) writer_->prepare(path_, 1, 4096);
    encoded_.reserve(4096);
}

bool ProgressFile::refused() {
    if (saving()) return false;
    if (!warnedNotSaving_) Log::warning("Progress is not saved: " + whyNotSaving_);
    warnedNotSaving_ = true;
    return true;
}

namespace {

void reportSave(const std::string& path, int, const FileResult& result) {
    if (!result) Log::warning("Progress file " + path + " not saved: " + result.error);
}

}  // namespace

bool ProgressFile::save(const MoneyAndStuff& record) {
    if (refused()) return false;
    // The record as it is now, encoded into storage kept from the last save: the game goes on
    // changing its own.
    encodeProgressInto(record, encoded_);
    if (writer_) {
        writer_->keep({path_, encoded_, false, files_}, reportSave);
        return true;
    }
    FileResult result = writeFileAtomically(path_, encoded_, layer(files_));
    reportSave(path_, 0, result);
    return result.ok();
}

std::optional<SaveWriter::FilePart> ProgressFile::partOf(const MoneyAndStuff& record) {
    if (!saving()) return std::nullopt;
    encodeProgressInto(record, encoded_);
    return SaveWriter::FilePart{path_, encoded_, false, files_};
}

void ProgressFile::remove() {
    if (refused()) return;
    auto report = [path = path_](const FileResult& result) {
        if (!result) Log::warning("Progress file " + path + " not deleted: " + result.error);
    };
    // In the same queue as the saves, so a save asked for before the removal never brings the
    // file back after it.
    if (writer_) {
        writer_->write(
            path_, [path = path_, files = files_] { return removeFile(path, layer(files)); },
            std::move(report));
        return;
    }
    report(removeFile(path_, layer(files_)));
}

}  // namespace mw
