#include "app/session.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "app/attract_mode.h"
#include "app/run_start.h"
#include "app/window_loop.h"
#include "game/game_launch.h"
#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/scene/run_limits.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/save_writer.h"
#include "record/progress_file.h"
#include "replay/best_run.h"
#include "replay/replay_reading.h"
#include "scenes/game_scenes.h"
#include "skins/skin_controller.h"
#include "world_board/world_board.h"

namespace mw {

namespace {
constexpr int kCannotStart = 1;
constexpr int kBadUsage = 2;

}  // namespace

std::unique_ptr<Session> Session::open(const CommandLine& options, std::optional<Replay> replay,
                                       std::ostream& out, std::ostream& err, int& exitCode,
                                       const AskToPlayWithoutSaving& ask) {
    std::unique_ptr<Session> s(new Session());
    std::string whyNotSaving;
    GhostTrack bestTrack;  // the best run's climb, read before the runtime that keeps it is made
    if (const int removed = removeLeftoverReplayFolders())
        Log::info("Removed " + std::to_string(removed) + " replay folders left by a game that was stopped");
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
            bestTrack = std::move(best->ghost);
    }

    RuntimeOptions runtimeOptions;
    // A window without --seed plays a fresh climb every launch; the replay keeps the seed it got.
    runtimeOptions.seed = replay ? replay->seed
                                 : options.seedFor(static_cast<std::uint64_t>(
                                       std::chrono::system_clock::now().time_since_epoch().count()));
    runtimeOptions.dataFolder = s->dataFolder_;
    // In a window a save never holds up a frame; a script's saves are on disk as each line ends.
    runtimeOptions.backgroundSaves = !options.headless;
    s->runtime_ = std::make_unique<Runtime>(runtimeOptions, whyNotSaving);
    Runtime& runtime = *s->runtime_;
    BestRun& bestRun = gameLaunch(runtime).values.bestRun;
    bestRun.track = std::move(bestTrack);
    if (s->lock_ && s->lock_->held()) {
        // The lock file deleted (or the whole folder) lets another game start on the folder:
        // from then on this one writes nothing there, or it would write over the other's coins.
        const DataFolderLock& lock = *s->lock_;
        // (Asked on the writer's thread: the warning is each refused save's own report.)
        runtime.saves().setGuard([&lock]() -> std::string {
            if (lock.stillOurs()) return {};
            return "the data folder's lock " + lock.path() +
                   " was removed while the game ran, and another game may use the folder now; nothing "
                   "more is saved";
        });
    }
    s->autoplay_.setEnabled(options.autoplay);
    registerGameScenes(runtime);

    Replay start;
    if (replay) {
        start = *replay;
        start.frames.clear();
        start.events.clear();
        start.ghost = {};
    } else {
        if (options.headless) runtime.input().setScreenSize(options.width(), options.height());
        start = startOfRun(s->dataFolder_, runtimeOptions.seed, runtime, bestRun.track);
    }
    beginAsRecorded(runtime, start);
    s->recorder_ = std::make_unique<RunRecorder>(runtime, std::move(start), !options.recordPath.empty());
    if (replay) {
        s->sceneLoaded_ = true;
        startRecordedRun(runtime, *replay);
    } else if (options.headless) {
        s->loadFirstScene();
    }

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

    if (!replay && (options.attract || !options.headless))
        s->attract_ = std::make_unique<AttractMode>(runtime, s->dataFolder_, runtimeOptions.seed);
    if (!replay) {
        s->worldBoard_ = std::make_unique<WorldBoard>(runtime, s->dataFolder_);
        WorldBoard& board = *s->worldBoard_;
        s->recorder_->setRunEndTap([&board](const Replay& run) { board.atRunEnd(run); });
    }
    if (replay) {
        Driver& driver = *s->driver_;
        s->player_ = std::make_unique<RunPlayer>(runtime, std::move(*replay), driver);
    }
    return s;
}

Session::~Session() {
    // The demo, the player and the recorder let go of the input before the runtime goes.
    if (worldBoard_) worldBoard_->atQuit(recorder_->replay());  // the run as it stands
    if (recorder_) recorder_->setRunEndTap({});
    worldBoard_.reset();
    attract_.reset();
    // A quit (the window closed, the pause card's Quit, the back key's, a script's end, a
    // termination) keeps the record as it stands, the run's experience with it; it is no game
    // over, so no best run and no row of the high-score table. A replay's folder is not the
    // player's: nothing to keep there.
    if (runtime_ && !replayFolder_) {
        if (SkinController* store = gameLaunch(*runtime_).live.skinController) {
            Runtime::makeCurrent(runtime_.get());
            store->SaveMoneyAndStuff();
        }
    }
    player_.reset();
    driver_.reset();
    recorder_.reset();
    runtime_.reset();
    lock_.reset();
}

float Session::beforeFrame(float seconds) {
    loadFirstScene();  // a window's session builds it here, once the window is open
    // While the attract mode plays, the game stands still and records nothing.
    if (attract_ && attract_->playing()) return seconds;
    if (player_ && player_->done()) {
        // The recorded run is over: the game goes on in the player's hands.
        player_->finish();
        player_.reset();
        Log::info("The replay is over; the game is yours");
    }
    if (player_)
        seconds = player_->beforeFrame();
    else  // a stalled window's frame runs as a second at most: what a replay of it may hold
        seconds = std::clamp(seconds, static_cast<float>(kShortestFrame), static_cast<float>(kLongestFrame));
    recorder_->beforeFrame(seconds);
    frameSeconds_ = seconds;
    return seconds;
}

FrameHooks Session::hooks() {
    FrameHooks hooks;
    hooks.before = [this](float seconds) { return beforeFrame(seconds); };
    hooks.instead = [this](float seconds, const std::function<void(Runtime&)>& draw) {
        demoFrame_ = attract_ && attract_->playFrame(seconds, draw);
        return demoFrame_;
    };
    hooks.after = [this] {
        if (demoFrame_) return;
        recorder_->keepNewBest(dataFolder_);
        if (worldBoard_) worldBoard_->afterFrame(recorder_->replay());
        if (attract_) attract_->afterGameFrame(frameSeconds_, recorder_->presses());
    };
    hooks.takesPress = [this] { return attract_ && attract_->takePress(); };
    hooks.onScreen = [this](const std::function<void(Runtime&)>& look) {
        if (attract_ && attract_->playing())
            attract_->inDemo([&] { look(*attract_->demo()); });
        else
            look(*runtime_);
    };
    return hooks;
}

void Session::loadFirstScene() {
    // beforeFrame calls this at every frame; without the flag, scene 0 would be loaded anew each
    // time.
    if (sceneLoaded_) return;
    sceneLoaded_ = true;
    runtime_->loadSceneNow(0);
}

void Session::playReplay(const std::function<void()>& afterFrame) {
    if (!player_) return;
    const std::uint64_t frames = player_->replay().frameCount();
    while (!player_->done() && !driver_->finished()) {
        driver_->runFrames(1);
        if (afterFrame) afterFrame();
    }
    player_->finish();
    player_.reset();
    Log::info("Replay of " + std::to_string(frames) + " frames played");
    if (!driver_->finished()) driver_->execute(parseScript("state").commands.front());
}

}  // namespace mw
