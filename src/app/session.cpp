#include "app/session.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "app/window_loop.h"
#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/data_folder_lock.h"
#include "progress/progress_file.h"
#include "replay/best_run.h"
#include "replay/replay_reading.h"
#include "scenes/game_scenes.h"

namespace mw {

namespace {
constexpr int kCannotStart = 1;
constexpr int kBadUsage = 2;

// Where a run begins, as its replay records it: the files of the data folder as they are now,
// the seed, the screen, the ad simulation and the time of day.
Replay startOfRun(const std::string& dataFolder, std::uint64_t seed, Runtime& runtime,
                  const GhostTrack& ghost) {
    Replay start;
    start.gameVersion = gameVersion();
    start.seed = seed;
    start.screenWidth = runtime.input().screenWidth();
    start.screenHeight = runtime.input().screenHeight();
    auto bytesOf = [](const std::string& path, std::size_t limit) {
        FileRead read = readWholeFile(path, limit);
        return read.status == FileRead::Status::Ok ? std::string(read.bytes.begin(), read.bytes.end())
                                                   : std::string();
    };
    start.settingsFile = bytesOf(dataFolder + "/settings.txt", kMaxProgressFileBytes);
    start.progressFile = bytesOf(dataFolder + "/s.ave", kMaxProgressFileBytes);
    start.startGhost = ghost;
    start.startMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return start;
}

// A replay plays in a data folder of its own, holding the files the recorded run started
// from, so that playing it never touches the player's own progress. Removed afterwards.
}  // namespace

class ReplayFolder {
public:
    explicit ReplayFolder(const Replay& replay) {
        std::string pattern = (std::filesystem::temp_directory_path() / "moonward-replay-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        path_ = pattern;
        auto put = [this](const char* name, const std::string& bytes) {
            if (bytes.empty()) return true;
            return writeFileAtomically(
                       path_ + "/" + name,
                       std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
                .ok();
        };
        if (!put("settings.txt", replay.settingsFile) || !put("s.ave", replay.progressFile)) path_.clear();
    }
    ~ReplayFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::unique_ptr<Session> Session::open(const CommandLine& options, std::optional<Replay> replay,
                                       std::ostream& out, std::ostream& err, int& exitCode,
                                       const AskToPlayWithoutSaving& ask) {
    std::unique_ptr<Session> s(new Session());
    resetLaunchState();
    std::string whyNotSaving;
    if (replay) {
        s->replayFolder_ = std::make_unique<ReplayFolder>(*replay);
        if (s->replayFolder_->path().empty()) {
            err << "moonward: --replay: no folder could be made to play it in\n";
            exitCode = kCannotStart;
            return nullptr;
        }
        s->dataFolder_ = s->replayFolder_->path();
    } else {
        const DataFolderResult folder = openDataFolder(options.dataDir, DataFolderEnvironment::fromProcess());
        if (!folder.ok()) {
            err << "moonward: " << folder.error << '\n';
            exitCode = options.dataDir.empty() ? kCannotStart : kBadUsage;
            return nullptr;
        }
        s->dataFolder_ = folder.path;
        // Held for the whole run: a second game on the same folder would save over this one's coins.
        s->lock_ = std::make_unique<DataFolderLock>(folder.path);
        const DataFolderLock& lock = *s->lock_;
        if (lock.status() == DataFolderLock::Status::HeldElsewhere) {
            const std::string message =
                lock.error() + ": close it first, or give another folder with --data-dir DIR";
            const bool playAnyway =
                !options.headless && (ask ? ask(message) : askToPlayWithoutSaving(message));
            if (!playAnyway) {
                err << "moonward: " << message << '\n';
                exitCode = kCannotStart;
                return nullptr;
            }
            whyNotSaving = lock.error();
        } else if (!folder.writable) {
            whyNotSaving = "the data folder " + folder.path + " is read-only";
        } else if (!lock.held()) {
            whyNotSaving = lock.error();
        }
        if (whyNotSaving.empty()) {
            // Ours alone now: what saves cut short by a kill left behind can go.
            if (const int removed = removeLeftoverTemporaries(folder.path))
                Log::info("Removed " + std::to_string(removed) +
                          " temporary files left by an interrupted save");
        }
        if (!whyNotSaving.empty())
            Log::warning("Progress cannot be saved (" + whyNotSaving + "); playing without saving");
        if (std::optional<Replay> best = BestRunFile(s->dataFolder_).load())
            BestRun::track = std::move(best->ghost);
    }

    RuntimeOptions runtimeOptions;
    // A window without --seed plays a fresh climb every launch; the replay keeps the seed it got.
    runtimeOptions.seed = replay ? replay->seed
                                 : options.seedFor(static_cast<std::uint64_t>(
                                       std::chrono::system_clock::now().time_since_epoch().count()));
    runtimeOptions.dataFolder = s->dataFolder_;
    s->runtime_ = std::make_unique<Runtime>(runtimeOptions, whyNotSaving);
    Runtime& runtime = *s->runtime_;
    s->autoplay_.setEnabled(options.autoplay);
    registerGameScenes(runtime);

    Replay start;
    if (replay) {
        runtime.input().setScreenSize(replay->screenWidth, replay->screenHeight);
        AdSimulation& ads = runtime.ads().simulation();
        ads.fill = replay->adFill;
        ads.delay = replay->adDelay;
        ads.video = replay->adVideo;
        BestRun::track = replay->startGhost;
        start = *replay;
        start.frames.clear();
        start.events.clear();
        start.ghost = {};
    } else {
        if (options.headless) runtime.input().setScreenSize(options.width(), options.height());
        start = startOfRun(s->dataFolder_, runtimeOptions.seed, runtime, BestRun::track);
        const AdSimulation& ads = runtime.ads().simulation();
        start.adFill = ads.fill;
        start.adDelay = ads.delay;
        start.adVideo = ads.video;
    }
    // The time of day moves with the frames, so the replay sees the hours the run saw.
    runtime.clock().followFrames(
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::microseconds(start.startMicros))));
    s->recorder_ = std::make_unique<RunRecorder>(runtime, std::move(start));
    if (options.headless || replay) s->loadFirstScene();

    // Commands of a replay run as the script's did; in a window `state` lines join the log.
    DriverOptions driverOptions;
    driverOptions.frameTime = options.frameTime;
    driverOptions.screenWidth = runtime.input().screenWidth();
    driverOptions.screenHeight = runtime.input().screenHeight();
    s->driver_ = std::make_unique<Driver>(runtime, s->autoplay_, driverOptions, options.headless ? out : err);
    RunRecorder& recorder = *s->recorder_;
    auto record = [&recorder](const std::string& words) { recorder.command(words); };
    s->driver_->setCommandTap(record);
    s->autoplay_.setClickTap(record);
    s->driver_->setFrameHooks(s->hooks());

    if (replay) {
        Driver& driver = *s->driver_;
        s->player_ =
            std::make_unique<RunPlayer>(runtime, std::move(*replay), [&driver](const std::string& words) {
                const Script script = parseScript(words);
                if (script.ok() && !script.commands.empty()) driver.execute(script.commands.front());
            });
    }
    return s;
}

Session::~Session() {
    // The player and the recorder let go of the input before the runtime goes.
    player_.reset();
    driver_.reset();
    recorder_.reset();
    runtime_.reset();
    lock_.reset();
    BestRun::reset();
}

float Session::beforeFrame(float seconds) {
    loadFirstScene();  // a window's session builds it here, once the window is open
    if (player_ && player_->done()) {
        // The recorded run is over: the game goes on in the player's hands.
        player_->finish();
        player_.reset();
        Log::info("The replay is over; the game is yours");
    }
    if (player_) seconds = player_->beforeFrame();
    recorder_->beforeFrame(seconds);
    return seconds;
}

FrameHooks Session::hooks() {
    FrameHooks hooks;
    hooks.before = [this](float seconds) { return beforeFrame(seconds); };
    hooks.after = [this] { recorder_->keepNewBest(dataFolder_); };
    return hooks;
}

void Session::loadFirstScene() {
    if (sceneLoaded_) return;
    sceneLoaded_ = true;
    runtime_->loadSceneNow(0);
}

void Session::playReplay() {
    if (!player_) return;
    const std::uint64_t frames = player_->frames();
    while (!player_->done() && !driver_->finished()) driver_->runFrames(1);
    player_->finish();
    player_.reset();
    Log::info("Replay of " + std::to_string(frames) + " frames played");
    if (!driver_->finished()) driver_->execute(parseScript("state").commands.front());
}

}  // namespace mw
