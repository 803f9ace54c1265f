#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "replay/replay.h"

namespace mw {

class Runtime;

// Records a launch as it is played: every frame's real time, every input event (tapped where
// input enters the game) and every front-end command, each stamped with the frame and the
// physics step it reaches. It keeps the current run, from its own start (cut as each run
// begins, so that memory follows the run and not the launch); with `wholeLaunch` (--record) also
// the launch from its start. Lives as long as the launch.
class RunRecorder {
public:
    // `start` holds where the launch begins (version, seed, files, ...); frames and events follow.
    RunRecorder(Runtime& runtime, Replay start, bool wholeLaunch = false);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Called just before the runtime runs a frame of `seconds`.
    void beforeFrame(float seconds);
    // A command in the script's words ("click Restart"), reaching the game before the next frame.
    void command(const std::string& words);
    // The current run, from its start.
    const Replay& replay() const { return replay_; }
    // The launch from its start (with `wholeLaunch`; else the current run).
    const Replay& launch() const { return launch_ ? *launch_ : replay_; }
    // Presses recorded so far (pointer, keys, buttons, back, and clicks and toggles of a script).
    std::uint64_t presses() const { return presses_; }

    // Called with the run that ends as the next begins, before it is let go.
    void setRunEndTap(std::function<void(const Replay&)> tap) { runEndTap_ = std::move(tap); }
    // After a frame: a climb that beat the best run has its replay written next to the progress.
    void keepNewBest(const std::string& dataFolder);

private:
    void stamp(ReplayEvent event);
    // A new run begins (a load of the game's first scene): the run so far is let go.
    void cut();

    Runtime& runtime_;
    Replay replay_;
    std::optional<Replay> launch_;
    std::function<void(const Replay&)> runEndTap_;
    std::uint64_t presses_ = 0;
    float lastFrame_ = 0;
};

class Driver;

// Plays a recorded run back: gives every frame its recorded time and, before it, the events
// recorded for it. The runtime takes input only from the player while it plays. Its commands
// run through `driver`, and only those a recorded run holds (isReplayCommand): a replay is data,
// and nothing in it writes a file, quits or runs frames.
class RunPlayer {
public:
    RunPlayer(Runtime& runtime, Replay replay, Driver& driver);
    ~RunPlayer();
    RunPlayer(const RunPlayer&) = delete;
    RunPlayer& operator=(const RunPlayer&) = delete;

    bool done() const { return frame_ >= total_; }
    // The events of the coming frame, then its time. Only while not done.
    float beforeFrame();
    // The events recorded after the last frame (a final `state`); then the game is the player's.
    void finish();
    // The frame the recorded run ends at (counted from the launch's start).
    std::uint64_t frames() const { return total_; }
    const Replay& replay() const { return replay_; }

private:
    void feedUpTo(std::uint64_t frame);
    void runCommand(const std::string& words);

    Runtime& runtime_;
    Replay replay_;
    Driver& driver_;
    std::uint64_t total_ = 0;
    std::uint64_t frame_ = 0;
    std::size_t run_ = 0, inRun_ = 0, event_ = 0;
    bool warned_ = false;
};

}  // namespace mw
