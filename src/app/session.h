#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/driver.h"
#include "app/run_tape.h"
#include "platform/scene/runtime.h"
#include "replay/replay.h"

namespace mw {

class ReplayFolder;
class DataFolderLock;
class AttractMode;
class WorldBoard;

// One run of the game, set up alike for the window and the headless driver: its data folder
// (for a replay, a private one holding the files the recorded run began with), the runtime
// with the game's scenes, the bot, the driver that runs commands, the recorder that every run
// has, and while a replay plays, its player. `hooks()` go around every frame.
class Session {
public:
    // Asked in a window when another game holds the data folder: true to play without saving.
    using AskToPlayWithoutSaving = std::function<bool(const std::string& message)>;

    // False (with the message on `err`) when the run cannot start; `exitCode` says why. A window
    // run asks the player through `ask` (a message box by default) before giving up a held folder.
    static std::unique_ptr<Session> open(const CommandLine& options, std::optional<Replay> replay,
                                         std::ostream& out, std::ostream& err, int& exitCode,
                                         const AskToPlayWithoutSaving& ask = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Runtime& runtime() { return *runtime_; }
    Autoplay& autoplay() { return autoplay_; }
    Driver& driver() { return *driver_; }
    const RunRecorder& recorder() const { return *recorder_; }
    const std::string& dataFolder() const { return dataFolder_; }
    FrameHooks hooks();
    bool replaying() const { return player_ != nullptr; }
    // The intro's attract mode (in the window, and headless with --attract); none in a replay.
    AttractMode* attract() { return attract_.get(); }

    // Builds the game scene, once. A session for the window builds it before its first frame,
    // once the window is open (the pictures and sounds are made while the window opens); any
    // other session has it built when it opens.
    void loadFirstScene();

    // Headless: plays the replay to its end, then prints the state it ends in. `afterFrame`, when
    // given, looks at the game after every frame of it (the score service watches for games over).
    void playReplay(const std::function<void()>& afterFrame = {});

private:
    Session() = default;
    float beforeFrame(float seconds);

    std::unique_ptr<ReplayFolder> replayFolder_;
    std::unique_ptr<DataFolderLock> lock_;
    std::string dataFolder_;
    std::unique_ptr<Runtime> runtime_;
    Autoplay autoplay_;
    std::unique_ptr<RunRecorder> recorder_;
    std::unique_ptr<Driver> driver_;
    std::unique_ptr<RunPlayer> player_;
    std::unique_ptr<AttractMode> attract_;
    std::unique_ptr<WorldBoard> worldBoard_;  // the player's own runs only: not in a replay
    float frameSeconds_ = 0;                  // the game's last frame
    bool demoFrame_ = false;                  // the last frame was the attract mode's
    bool sceneLoaded_ = false;
};

}  // namespace mw
