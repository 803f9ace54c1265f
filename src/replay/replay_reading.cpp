/*
 * Reads replay files and keeps the best run's replay as one file in the data folder. Reading gives
 * a ReplayDecode with either the replay or a reason, and load puts that reason in its warning when
 * it moves an unusable file aside. Saves and removals go through the writer's queue when there is
 * one and otherwise run at once; both log a failure.
 */
#include "replay/replay_reading.h"

#include <sys/stat.h>

#include <span>

#include "platform/device/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/save_writer.h"

namespace mw {

ReplayDecode readReplayFile(const std::string& path) {
    FileRead read = readWholeFile(path, kMaxReplayFileBytes);
    ReplayDecode d;
    d.status = ReplayDecode::Status::NotAReplay;
    switch (read.status) {
        case FileRead::Status::Ok:
            return decodeReplay(
                std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
        case FileRead::Status::Missing:
            d.error = "there is no such file";
            break;
        case FileRead::Status::TooLarge:
            d.error = "it is too large to be a replay";
            break;
        case FileRead::Status::Failed:
            d.error = "it cannot be read (" + read.error + ")";
            break;
    }
    return d;
}

BestRunFile::BestRunFile(const std::string& dataFolder, SaveWriter* writer)
    : path_(dataFolder + "/best.replay"), writer_(writer) {}

std::optional<Replay> BestRunFile::load() {
    // A save may still be queued; without this wait the file read here could be the previous best,
    // or not be there yet.
    if (writer_) writer_->flush();
    struct stat st {};
    // lstat looks at the path itself, where stat would follow a link and let its target pass as a
    // regular file.
    if (::lstat(path_.c_str(), &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) {
        // Not a file the game wrote (a link, a pipe, a folder, a device): not ours to move.
        Log::warning("Best run " + path_ +
                     " is not a regular file; it is left as it is and the game plays "
                     "without a ghost");
        return std::nullopt;
    }
    ReplayDecode read = readReplayFile(path_);
    if (read.replay) return std::move(read.replay);
    // Under a new name each time, never over a copy kept before.
    std::string keptAs;
    FileResult kept = keepDamagedAside(path_, keptAs);
    if (kept)
        Log::warning("Best run " + path_ + " cannot be used: " + read.error + "; kept as " + keptAs +
                     ", the ghost starts again with the next best run");
    else
        Log::warning("Best run " + path_ + " cannot be used: " + read.error +
                     " and could not be kept aside (" + kept.error + ")");
    return std::nullopt;
}

bool BestRunFile::save(const Replay& replay, std::function<void()> kept) {
    // Holds its own copies of the path and the replay, since the writer may run it after the
    // caller's replay is gone; the encoding also waits until then.
    auto write = [path = path_, replay] {
        const std::string bytes = encodeReplay(replay);
        return writeFileAtomically(path,
                                   std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    };
    auto report = [path = path_, kept = std::move(kept)](const FileResult& result) {
        if (!result) Log::warning("Best run " + path + " not saved: " + result.error);
        // Only a successful write calls kept, and the default empty function is skipped because
        // calling it would throw.
        if (result && kept) kept();
    };
    if (writer_) {
        writer_->write(path_, std::move(write), std::move(report));
        // With a writer, true says only that the save was handed over; its outcome reaches report.
        return true;
    }
    const FileResult result = write();
    report(result);
    return result.ok();
}

void BestRunFile::remove() {
    auto report = [path = path_](const FileResult& result) {
        if (!result) Log::warning("Best run " + path + " not deleted: " + result.error);
    };
    // In the same queue as the saves, so a best run saved just before is not written back after.
    if (writer_) {
        writer_->write(
            path_, [path = path_] { return removeFile(path); }, std::move(report));
        return;
    }
    report(removeFile(path_));
}

}  // namespace mw
