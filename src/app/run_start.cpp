#include "app/run_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string_view>

#include "game/game_launch.h"
#include "game/run_carry.h"
#include "platform/ads/ad_network.h"
#include "platform/scene/runtime.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/leftover_folders.h"
#include "record/progress_file.h"

namespace mw {

Replay startOfRun(const std::string& dataFolder, std::uint64_t seed, Runtime& runtime,
                  const GhostTrack& ghost) {
    Replay start;
    start.gameVersion = gameVersion();
    start.seed = seed;
    // Read from the input, so the screen size must be set before this call.
    start.screenWidth = runtime.input().screenWidth();
    start.screenHeight = runtime.input().screenHeight();
    const AdSimulation& ads = runtime.ads().simulation();
    start.adFill = ads.fill;
    start.adDelay = ads.delay;
    start.adVideo = ads.video;
    // Any failed read gives an empty string, so a missing file and an empty one are recorded
    // alike.
    auto bytesOf = [](const std::string& path, std::size_t limit) {
        FileRead read = readWholeFile(path, limit);
        return read.status == FileRead::Status::Ok ? std::string(read.bytes.begin(), read.bytes.end())
                                                   : std::string();
    };
    start.settingsFile = bytesOf(dataFolder + "/settings.txt", kMaxProgressFileBytes);
    start.progressFile = bytesOf(dataFolder + "/s.ave", kMaxProgressFileBytes);
    start.highScoresFile = bytesOf(dataFolder + "/highscores.txt", kMaxProgressFileBytes);
    start.startGhost = ghost;
    start.startMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return start;
}

void beginAsRecorded(Runtime& runtime, const Replay& start) {
    runtime.input().setScreenSize(start.screenWidth, start.screenHeight);
    // A reference: the assignments change the runtime's own simulation.
    AdSimulation& ads = runtime.ads().simulation();
    ads.fill = start.adFill;
    ads.delay = start.adDelay;
    ads.video = start.adVideo;
    // The time of day moves with the frames, so the replay sees the hours the run saw.
    runtime.clock().followFrames(
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::microseconds(start.startMicros))));
}

void startRecordedRun(Runtime& runtime, const Replay& replay) {
    gameLaunch(runtime).values.bestRun.track = replay.startGhost;
    runtime.loadSceneNow(0);
    if (!replay.runStart) return;
    // The first load made the launch's kept objects (the ad manager, the progress store); the
    // second is the one the recorded run began with, and there its start is put back.
    runtime.setRunResume([&runtime, start = *replay.runStart] { resumeRunStart(runtime, start); });
    runtime.loadSceneNow(0);
}

namespace {
// "moonward-replay-<pid>-XXXXXX": the process that made it is in the name, so that a later start
// can tell a folder left by a game that was killed from one a game still plays in.
constexpr std::string_view kReplayFolderPrefix = "moonward-replay-";
}  // namespace

int removeLeftoverReplayFolders() {
    return removeLeftoverFolders(kReplayFolderPrefix);
}

ReplayFolder::ReplayFolder(const Replay& replay) {
    std::string pattern = (std::filesystem::temp_directory_path() /
                           (std::string(kReplayFolderPrefix) + std::to_string(::getpid()) + "-XXXXXX"))
                              .string();
    if (!::mkdtemp(pattern.data())) return;
    path_ = pattern;
    auto put = [this](const char* name, const std::string& bytes) {
        if (bytes.empty()) return true;
        return writeFileAtomically(path_ + "/" + name,
                                   std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            .ok();
    };
    if (!put("settings.txt", replay.settingsFile) || !put("s.ave", replay.progressFile) ||
        !put("highscores.txt", replay.highScoresFile)) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        path_.clear();
    }
}

ReplayFolder::~ReplayFolder() {
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the program.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace mw
