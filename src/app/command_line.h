#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// What the player (or a test harness) asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool autoplay = false;
    bool attract = false;  // headless: the intro's attract mode as in the window
    bool help = false;
    std::string scriptPath;  // empty: no script
    std::string recordPath;  // empty: the run's replay is not written out
    std::string replayPath;  // empty: a live run
    std::uint64_t seed = 1;
    bool seedGiven = false;  // without --seed a window run draws its seed from the clock
    bool version = false;
    std::string dataDir;            // empty: the default data folder
    double frameTime = 1.0 / 60.0;  // headless seconds per frame
    // The game screen in pixels: headless, the screen the game sees; in a window, the window size.
    std::optional<int> screenWidth, screenHeight;
    // In a window: close the game after this many seconds (0: right after the first frame is
    // on the screen). Unset: play until the window is closed.
    std::optional<double> quitAfter;

    int width() const { return screenWidth.value_or(headless ? 1080 : 540); }
    // The seed of this run: as given, else 1 headless (scripts stay reproducible), else the clock's.
    std::uint64_t seedFor(std::uint64_t clockTicks) const {
        return seedGiven || headless ? seed : clockTicks;
    }
    int height() const { return screenHeight.value_or(headless ? 1920 : 960); }
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // non-empty: the run stops with exit code 2 and this message
    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name. Values come as `--flag VALUE` or `--flag=VALUE`.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

std::string usageText();

// Number readers shared with the script parser: they accept the whole text or nothing.
std::optional<std::int64_t> parseInteger(std::string_view text);
std::optional<double> parseNumber(std::string_view text);

}  // namespace mw
