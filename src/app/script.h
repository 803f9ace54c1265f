#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/run_limits.h"

namespace mw {

// One line of a headless script, read and checked before anything runs.
struct ScriptCommand {
    enum class Kind {
        Frames,      // frames N
        Seconds,     // seconds S
        Press,       // press X Y
        Move,        // move X Y
        Release,     // release
        Tap,         // tap X Y: press, one frame, release, one frame
        Back,        // back
        Click,       // click NAME
        Toggle,      // toggle NAME on|off
        Autoplay,    // autoplay on|off
        Clock,       // clock +S
        Ads,         // ads WORDS...
        State,       // state
        Screenshot,  // screenshot FILE
        Quit,        // quit
        Key,         // key NAME [down|up]
        Pad,         // pad BUTTON [down|up]
        PadStick,    // pad stick X Y
        Focus,       // focus off|on
    };
    // How a key or button is pressed: down and up with a frame after each, or one of the two.
    enum class Stroke { PressAndRelease, Down, Up };
    Kind kind = Kind::Frames;
    int line = 0;             // 1-based line number in the script
    std::int64_t frames = 0;  // Frames
    double seconds = 0;       // Seconds, Clock
    float x = 0, y = 0;       // Press, Move, Tap: game screen pixels, origin bottom-left; PadStick: -1..1
    bool on = false;          // Toggle, Autoplay, Focus
    std::uint8_t code = 0;    // Key: a Key; Pad: a PadButton
    Stroke stroke = Stroke::PressAndRelease;
    std::string name;                // Click, Toggle: object name; Screenshot: file path
    std::vector<std::string> words;  // Ads
};

struct ScriptError {
    int line = 0;
    std::string text;    // the offending line (made printable and cut short when long)
    std::string reason;  // what is wrong with it
    // "script line 3: 'frames x': frames needs a whole number N from 0 to 100000000"
    std::string message() const;
};

struct Script {
    std::vector<ScriptCommand> commands;
    std::vector<ScriptError> errors;  // the bad lines (the first 20); a script with any does not run
    bool ok() const { return errors.empty(); }
};

// Limits that keep a script's run bounded.
inline constexpr std::int64_t kMaxScriptFrames = kMaxRunFrames;
inline constexpr double kMaxScriptSeconds = kMaxClockStep;
inline constexpr double kMaxScriptCoordinate = 1'000'000;

// A script longer than this is refused before it is read.
inline constexpr std::size_t kMaxScriptBytes = 64u << 20;

// Blank lines and lines starting with '#' (after spaces) are skipped. Names and file paths
// are the rest of the line, so they may hold spaces. `seconds S` is bounded like `frames N`:
// S may cover at most kMaxScriptFrames frames of `frameTime` seconds.
Script parseScript(std::string_view text, double frameTime = 1.0 / 60.0);

}  // namespace mw
