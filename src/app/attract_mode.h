#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/device/log.h"

namespace mw {

class Runtime;

// The intro's attract mode. Left untouched on the intro (nothing over it: no panel, no pause
// card, no ad) for 20 seconds, the game plays the best run's replay behind the intro card (the
// bot climbs instead when there is no best run yet) until the next press. The demo is a game of
// its own, in a private copy of the data folder, so nothing it does reaches the player's
// progress; the player's game stands still meanwhile and is found exactly as it was left. The
// press that ends the demo goes no further.
class AttractMode {
public:
    static constexpr float kIdleSeconds = 20;
    // Frames of the demo that are no climb, run unseen in one frame of the game at most.
    static constexpr int kUnseenFramesPerFrame = 240;

    // `game` is the player's game, `dataFolder` its folder (the best run is read from there),
    // `seed` the seed of the bot's climb.
    AttractMode(Runtime& game, std::string dataFolder, std::uint64_t seed);
    ~AttractMode();
    AttractMode(const AttractMode&) = delete;
    AttractMode& operator=(const AttractMode&) = delete;

    bool playing() const { return demo_ != nullptr; }
    // After a frame of the player's game of `seconds` real time; `presses` counts every press
    // the game has had so far. Twenty seconds on the intro without a new one start the demo.
    void afterGameFrame(float seconds, std::uint64_t presses);
    // While the demo plays, runs a frame of it (its own recorded time, or `seconds` for the
    // bot) and draws it with `draw`; frames where the demo does not climb run unseen, several
    // at once, the game's intro drawn instead. A press since the last frame ends the demo after
    // this one; a replay that is over starts again. False when no demo plays (the frame is the
    // game's).
    bool playFrame(float seconds, const std::function<void(Runtime&)>& draw);
    // A press that reaches the game outside its input (a script's click): while the demo plays
    // it ends the demo at the next frame and goes no further (true); else it is the game's.
    bool takePress();
    // The demo's game while it plays.
    Runtime* demo();
    // Runs `work` with the demo's runtime current (only while it plays), its launch state with
    // it: what a look into the demo needs. (A template, so that a frame of the demo wraps
    // nothing on the heap.)
    template <class Work>
    void inDemo(Work&& work) {
        enterDemo();
        work();
        leaveDemo();
    }

private:
    struct Demo;
    void start(bool again);  // again: the next round of a show that plays
    void stop();
    void giveBackInput();
    void enterDemo();
    void leaveDemo();

    Runtime& game_;
    std::string dataFolder_;
    std::uint64_t seed_;
    float idle_ = 0;
    std::uint64_t presses_ = 0;
    bool pressed_ = false;
    bool handDown_ = false;  // the pointer that ended the demo is still down
    bool giveBack_ = false;  // ... and now lifted: the game takes input again
    std::unique_ptr<Demo> demo_;
    Log::Sink gameLog_;  // the game's log, held aside while in the demo
};

}  // namespace mw
