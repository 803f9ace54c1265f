#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/script.h"

namespace mw {

class Runtime;
class Autoplay;
class OffscreenScreenshot;

// What runs around every frame besides the game: the recorder, and while a replay plays, the
// player. Shared by the window loop and the headless driver.
struct FrameHooks {
    // Given the frame's measured time, feeds its input and gives the time to run it with.
    std::function<float(float seconds)> before;
    // Runs the frame in another game instead (the intro's attract mode) and says so; `draw`
    // draws that game's frame where the front end draws.
    std::function<bool(float seconds, const std::function<void(Runtime&)>& draw)> instead;
    std::function<void()> after;
    // Runs `look` with the game on the screen (the attract mode's while it plays): what a
    // screenshot shows. Unset: the driver's own runtime.
    std::function<void(const std::function<void(Runtime&)>& look)> onScreen;
    // Asked before a press that reaches the game outside its input (a script's click or toggle):
    // true when something else takes it (it ends the attract mode), and the game never sees it.
    std::function<bool()> takesPress;
};

struct DriverOptions {
    double frameTime = 1.0 / 60.0;  // seconds of real time per frame
    int screenWidth = 1080;         // the game screen the input reports
    int screenHeight = 1920;
};

// The headless driver: runs a script's commands against the runtime at a fixed frame time.
// Log lines go through the log sink; `state` lines go to `out` as `STATE {...}`.
class Driver {
public:
    // The ad simulation's steering (`ads WORDS...`), given by the game.
    using AdsHook = std::function<void(const std::vector<std::string>& words)>;

    Driver(Runtime& runtime, Autoplay& autoplay, DriverOptions options, std::ostream& out);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    void setAdsHook(AdsHook hook) { adsHook_ = std::move(hook); }
    // Takes `screenshot FILE` where the front end draws the frames itself (the page); without it
    // an offscreen renderer draws the picture.
    using ScreenshotHook = std::function<void(const std::string& path)>;
    void setScreenshotHook(ScreenshotHook hook) { screenshotHook_ = std::move(hook); }
    void setFrameHooks(FrameHooks hooks) { hooks_ = std::move(hooks); }
    // Sees the commands that reach the game other than through its input (click, toggle, clock,
    // ads) and the `state` lines, in the script's words, as they run.
    void setCommandTap(std::function<void(const std::string& words)> tap) { commandTap_ = std::move(tap); }
    const DriverOptions& options() const { return options_; }

    // Runs the commands in order, until the end, `quit`, or the game quitting.
    void run(const std::vector<ScriptCommand>& commands);
    // A script played a few frames at a time, for a frame loop that must hand control back
    // between frames (the browser's): `queue` adds commands after those still to run, `advance`
    // runs them until `frameBudget` frames have passed, and `render` draws the frame that uses up
    // the budget. False once nothing is left to run (the script is over or the run has finished).
    void queue(const std::vector<ScriptCommand>& commands);
    bool advance(std::int64_t frameBudget, const std::function<void()>& render = {});
    bool scriptPending() const { return pendingFrames_ > 0 || next_ < script_.size(); }
    // One command. False once the run is over.
    bool execute(const ScriptCommand& command);
    // `n` frames, each preceded by the bot's turn when it is enabled. Stops early if the game quits.
    void runFrames(std::int64_t n);
    bool finished() const { return finished_; }

private:
    void frame(const std::function<void()>& render = {});
    std::int64_t framesOf(const ScriptCommand& command) const;  // Frames, Seconds
    void noteStop(const ScriptCommand& command);
    void click(const std::string& name);
    void toggle(const std::string& name, bool on);
    void printState();

    Runtime& runtime_;
    Autoplay& autoplay_;
    DriverOptions options_;
    std::ostream& out_;
    AdsHook adsHook_;
    ScreenshotHook screenshotHook_;
    FrameHooks hooks_;
    std::function<void(const std::string&)> commandTap_;
    std::unique_ptr<OffscreenScreenshot> screenshots_;
    bool finished_ = false;
    // The queued script: the next command, and the frames left of the one in progress.
    std::vector<ScriptCommand> script_;
    std::size_t next_ = 0;
    std::int64_t pendingFrames_ = 0;
    int pendingLine_ = 0;
};

// A command in the words a script writes it, read back the same ("clock +61.5", "click Restart").
std::string commandWords(const ScriptCommand& command);

// What a headless run without a script does: one minute of play, then the state.
std::vector<ScriptCommand> defaultHeadlessScript();

}  // namespace mw
