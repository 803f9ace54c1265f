#include "app/run_tape.h"

#include "app/driver.h"
#include "app/run_start.h"
#include "app/script.h"
#include "game/game_launch.h"
#include "game/run_carry.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/storage/save_writer.h"
#include "replay/best_run.h"
#include "replay/replay_reading.h"

namespace mw {

RunRecorder::RunRecorder(Runtime& runtime, Replay start, bool wholeLaunch)
    : runtime_(runtime), replay_(std::move(start)) {
    if (wholeLaunch) launch_ = replay_;
    runtime_.setRunStartTap([this] { cut(); });
    runtime_.input().setEventTap([this](const InputEvent& e) {
        if (e.isPress()) ++presses_;
        ReplayEvent event;
        event.input = e;
        stamp(std::move(event));
    });
}

RunRecorder::~RunRecorder() {
    runtime_.input().setEventTap({});
    runtime_.setRunStartTap({});
}

void RunRecorder::stamp(ReplayEvent event) {
    event.frame = runtime_.time().frameCount();
    event.step = runtime_.time().physicsStepCount();
    if (launch_) launch_->events.push_back(event);
    replay_.events.push_back(std::move(event));
}

void RunRecorder::beforeFrame(float seconds) {
    replay_.addFrame(seconds);
    if (launch_) launch_->addFrame(seconds);
    lastFrame_ = seconds;
}

void RunRecorder::cut() {
    // The load runs inside a frame that is already counted as the old run's last: it is the new
    // run's first, with the events that came before it.
    const std::uint64_t frame = runtime_.time().frameCount();
    if (runEndTap_) runEndTap_(replay_);
    Replay run = startOfRun(runtime_.dataFolder(), runtime_.runSeed(), runtime_,
                            gameLaunch(runtime_).values.bestRun.track);
    run.startMicros = replay_.startMicros;  // the wall clock goes on from the launch's start
    run.runStart = takeRunStart(runtime_);
    if (!replay_.frames.empty()) run.addFrame(lastFrame_);
    for (ReplayEvent& e : replay_.events)
        if (e.frame >= frame) run.events.push_back(std::move(e));
    // Swapped out, not cleared, so that the old run's memory goes back.
    replay_ = std::move(run);
}

void RunRecorder::command(const std::string& words) {
    ReplayEvent event;
    // Clicks and toggles from a script count as presses, like those from the input; clock and ads
    // commands do not.
    if (words.starts_with("click ") || words.starts_with("toggle ")) ++presses_;
    event.isCommand = true;
    event.command = words;
    stamp(std::move(event));
}

void RunRecorder::keepNewBest(const std::string& dataFolder) {
    BestRun& bestRun = gameLaunch(runtime_).values.bestRun;
    if (!bestRun.newBest) return;
    bestRun.newBest = false;
    // A run that may not save (another game holds the folder) keeps no best run either.
    if (dataFolder.empty() || !runtime_.whyNotSaving().empty()) return;
    // The run from its own start, copied once for the writer: never the launch before it.
    replay_.ghost = bestRun.track;
    const int score = replay_.ghost.score;
    BestRunFile(dataFolder, &runtime_.saves()).save(replay_, [score] {
        Log::info("New best run (" + std::to_string(score) + ") kept for its ghost");
    });
    replay_.ghost = {};
}

RunPlayer::RunPlayer(Runtime& runtime, Replay replay, Driver& driver)
    : runtime_(runtime), replay_(std::move(replay)), driver_(driver) {
    // A run that began mid-launch counts on from the launch's frames.
    frame_ = replay_.runStart ? replay_.runStart->mark.frameCount : 0;
    total_ = frame_ + replay_.frameCount();
    runtime_.input().setReplaying(true);
}

RunPlayer::~RunPlayer() {
    runtime_.input().setReplaying(false);
}

void RunPlayer::feedUpTo(std::uint64_t frame) {
    const auto& events = replay_.events;
    while (event_ < events.size() && events[event_].frame <= frame) {
        const ReplayEvent& e = events[event_++];
        // The step stamp tells whether the game is where it was when the event was recorded.
        if (!warned_ && e.step != runtime_.time().physicsStepCount()) {
            warned_ = true;
            Log::warning("Replay out of step at frame " + std::to_string(frame) +
                         ": recorded at physics step " + std::to_string(e.step) + ", played at " +
                         std::to_string(runtime_.time().physicsStepCount()));
        }
        if (e.isCommand) {
            runCommand(e.command);
        } else {
            runtime_.input().replay(e.input);
        }
    }
}

void RunPlayer::runCommand(const std::string& words) {
    using Kind = ScriptCommand::Kind;
    // The reader refused any other, and the player holds to it too: the replay may have been
    // made in memory, past the reader.
    if (!isReplayCommand(words)) {
        Log::warning("Replay: a command that is not part of a recorded run is left out");
        return;
    }
    const Script script = parseScript(words);
    if (!script.ok() || script.commands.size() != 1) return;
    const ScriptCommand& command = script.commands.front();
    switch (command.kind) {
        case Kind::Click:
        case Kind::Toggle:
        case Kind::Clock:
        case Kind::Ads:
        case Kind::State:
            driver_.execute(command);
            break;
        default:
            Log::warning("Replay: a command that is not part of a recorded run is left out");
            break;
    }
}

float RunPlayer::beforeFrame() {
    feedUpTo(frame_);
    // Equal frame times are stored as runs. With runs of 3 and 2 frames, the fourth call finds
    // inRun_ at 3 and moves to the second run; the loop also passes over runs with a count of 0.
    while (run_ < replay_.frames.size() && inRun_ >= replay_.frames[run_].count) {
        ++run_;
        inRun_ = 0;
    }
    const float seconds = run_ < replay_.frames.size() ? replay_.frames[run_].seconds : 0.0f;
    ++inRun_;
    ++frame_;
    return seconds;
}

void RunPlayer::finish() {
    // beforeFrame reaches only frame total_ - 1, so events stamped after the last frame are fed
    // here.
    feedUpTo(total_);
    runtime_.input().setReplaying(false);
}

}  // namespace mw
