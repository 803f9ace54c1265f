#include "replay/replay_reading.h"

#include <span>

#include "platform/device/log.h"
#include "platform/storage/atomic_file.h"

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

BestRunFile::BestRunFile(const std::string& dataFolder) : path_(dataFolder + "/best.replay") {}

std::optional<Replay> BestRunFile::load() {
    if (!fileExists(path_)) return std::nullopt;
    ReplayDecode read = readReplayFile(path_);
    if (read.replay) return std::move(read.replay);
    FileResult kept = renameReplacing(path_, asidePath());
    if (kept)
        Log::warning("Best run " + path_ + " cannot be used: " + read.error + "; kept as " + asidePath() +
                     ", the ghost starts again with the next best run");
    else
        Log::warning("Best run " + path_ + " cannot be used: " + read.error +
                     " and could not be kept aside (" + kept.error + ")");
    return std::nullopt;
}

bool BestRunFile::save(const Replay& replay) {
    const std::string bytes = encodeReplay(replay);
    FileResult result =
        writeFileAtomically(path_, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!result) Log::warning("Best run " + path_ + " not saved: " + result.error);
    return result.ok();
}

void BestRunFile::remove() {
    FileResult result = removeFile(path_);
    if (!result) Log::warning("Best run " + path_ + " not deleted: " + result.error);
}

}  // namespace mw
