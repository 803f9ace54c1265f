/*
 * Turns the program's arguments into a filled set of options or a single error message, and holds
 * the help text. The parser walks the arguments once, checking each value as it meets it with the
 * strict number helpers, and stops at the first mistake. Rules that involve two flags wait until
 * the walk is over, so the order in which flags are given does not matter to them. Nothing here
 * prints or exits; both outcomes go back to the caller in the result.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <set>

#include "platform/scene/run_limits.h"

namespace mw {
namespace {

// In seconds, inclusive. The error message for --quit-after spells the same number out by hand, so
// the two have to change together.
constexpr double kLongestQuitAfter = 86400;

// std::from_chars refuses a leading plus, so one is dropped first. Only one goes: "++5" becomes
// "+5", which still fails to parse. The result is a view into the caller's text and must not
// outlive it.
std::string_view withoutPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

// "1080x1920" into its two sides, each 1..16384 pixels.
bool parseScreen(std::string_view text, int& width, int& height) {
    // Splits at the first x. A second one stays in the height part and fails there: "10x20x30"
    // leaves "20x30", which is not a whole number.
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    const auto w = parseInteger(text.substr(0, x));
    const auto h = parseInteger(text.substr(x + 1));
    // The limits are checked on the 64-bit values, before the casts to int below, so a huge number
    // is refused rather than cut down to one that fits.
    if (!w || !h || *w < kMinScreenWidth || *h < kMinScreenHeight || *w > kMaxScreenSide ||
        *h > kMaxScreenSide)
        return false;
    // parseInteger lets a plus through, but a size is written without one: "+1080x1920" is
    // refused. Both parts have parsed by now, so neither is empty and both indexes exist.
    if (text[0] == '+' || text[x + 1] == '+') return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

}  // namespace

std::optional<std::int64_t> parseInteger(std::string_view text) {
    text = withoutPlus(text);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12a" parses as 12 but stops at the a, so it is refused. A
    // number too large for 64 bits sets ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> parseNumber(std::string_view text) {
    text = withoutPlus(text);
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as doubles, hence the finite check; callers can then
    // compare against their ranges without meeting either.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    // Returns a copy of the result with the error set, so a branch can fail in one return
    // statement. Options read before the mistake stay filled in.
    auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };

    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Cuts at the first equals sign only, so "--script=a=b" gives the value "a=b". The value
        // is copied out before the flag is shortened. A single-dash "-h=1" is not split and ends
        // up as an unknown flag.
        if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag.resize(eq);
        }
        // Given twice, one of the two values would be dropped without a word: say so instead.
        const std::string name = flag == "-h" ? "--help" : flag;
        // The name no longer has its value, so "--seed 1 --seed=2" counts as a repeat, and so does
        // "-h --help".
        if (name.rfind("-", 0) == 0 && !seen.insert(name).second)
            return fail(flag + " is given more than once");
        // The value of a flag that takes one: the `=` part or the next argument.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            // Moves the loop's own index past the argument it takes, so a branch must call this
            // once at most. "--seed=" yields an empty string, not nullopt, which is why the
            // branches check for both.
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        auto takesNoValue = [&]() { return !inlineValue.has_value(); };

        if (flag == "--headless" || flag == "--autoplay" || flag == "--help" || flag == "-h" ||
            flag == "--version" || flag == "--attract") {
            if (!takesNoValue()) return fail(flag + " takes no value");
            if (flag == "--version") o.version = true;
            if (flag == "--headless") o.headless = true;
            if (flag == "--autoplay") o.autoplay = true;
            if (flag == "--attract") o.attract = true;
            if (flag == "--help" || flag == "-h") o.help = true;
        } else if (flag == "--script") {
            auto v = value();
            // An empty path is refused because the checks after the loop read an empty path as a
            // flag that was not given.
            if (!v || v->empty()) return fail("--script needs a FILE");
            o.scriptPath = *v;
        } else if (flag == "--record" || flag == "--replay") {
            auto v = value();
            if (!v || v->empty()) return fail(flag + " needs a FILE");
            (flag == "--record" ? o.recordPath : o.replayPath) = *v;
        } else if (flag == "--data-dir") {
            auto v = value();
            if (!v || v->empty()) return fail("--data-dir needs a DIR");
            o.dataDir = *v;
        } else if (flag == "--seed") {
            auto v = value();
            if (!v) return fail("--seed needs a number N");
            // Parsed here and not with parseInteger, whose signed result stops at half this range.
            // Reading into an unsigned type also makes from_chars refuse a minus sign.
            std::uint64_t seed = 0;
            const std::string_view text = withoutPlus(*v);
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size())
                return fail("--seed: '" + *v + "' is not a whole number from 0 to 18446744073709551615");
            o.seed = seed;
            o.seedGiven = true;
        } else if (flag == "--dt") {
            auto v = value();
            if (!v) return fail("--dt needs SECONDS");
            const auto dt = parseNumber(*v);
            if (!dt || *dt < kShortestFrame || *dt > kLongestFrame)
                return fail("--dt: '" + *v + "' is not a frame time from 0.0001 to 1 second");
            o.frameTime = *dt;
        } else if (flag == "--screen") {
            auto v = value();
            if (!v) return fail("--screen needs WxH");
            int w = 0, h = 0;
            if (!parseScreen(*v, w, h))
                return fail("--screen: '" + *v + "' is not WxH with a width from 1 and a height from " +
                            std::to_string(kMinScreenHeight) + ", each up to " +
                            std::to_string(kMaxScreenSide) + " pixels");
            o.screenWidth = w;
            o.screenHeight = h;
        } else if (flag == "--quit-after") {
            auto v = value();
            if (!v) return fail("--quit-after needs SECONDS");
            const auto seconds = parseNumber(*v);
            // Both ends are allowed; 0 means closing at the first frame, as the help text says.
            if (!seconds || !(*seconds >= 0) || *seconds > kLongestQuitAfter)
                return fail("--quit-after: '" + *v + "' is not a time from 0 to 86400 seconds");
            o.quitAfter = *seconds;
        } else if (flag.rfind("-", 0) == 0) {
            return fail("unknown flag " + flag);
        } else {
            return fail("unexpected argument '" + flag + "' (flags start with --)");
        }
    }
    // A replay carries its own input, so nothing else may play in it.
    if (!o.replayPath.empty() && !o.scriptPath.empty())
        return fail("--replay plays a recorded run and takes no --script");
    if (!o.replayPath.empty() && o.autoplay)
        return fail("--replay plays a recorded run and takes no --autoplay");
    // A script only runs headless, so asking for one asks for that too.
    if (!o.scriptPath.empty()) o.headless = true;
    return result;
}

// The defaults shown are plain text, not read from the options, so a changed default or a new flag
// has to be written here too.
std::string usageText() {
    return "Usage: moonward [flags]\n"
           "  --headless        run without a window (frames at a fixed time step)\n"
           "  --autoplay        let the bot play, in the window or headless\n"
           "  --script FILE     headless: run the commands in FILE (see README.md)\n"
           "  --attract         headless: left 20 s on the intro, the best run (or the bot) plays\n"
           "                    behind it until the next press, as in the window\n"
           "  --seed N          seed of the random numbers (default: headless 1, in the window\n"
           "                    a fresh one every launch)\n"
           "  --data-dir DIR    where settings and progress live\n"
           "                    (default $MOONWARD_DATA, $XDG_DATA_HOME/moonward, ~/.local/share/moonward)\n"
           "  --dt SECONDS      headless frame time (default 1/60)\n"
           "  --screen WxH      game screen in pixels (headless, default 1080x1920) or\n"
           "                    window size (default: fits the display, then as you left it)\n"
           "  --record FILE     write this run's replay to FILE when it ends\n"
           "  --replay FILE     play a recorded run again, in the window or headless\n"
           "                    (its seed, screen, frame times and files come from FILE)\n"
           "  --quit-after S    in a window: close after S seconds of play (0: the first frame)\n"
           "  --version         the name and version\n"
           "  --help            this text\n"
           "\n"
           "Keys:\n"
           "  Left/Right, A/D   steer (hold)\n"
           "  Space, Up, W      tap: start, jump off the floor\n"
           "  Tab, Left/Right   move the highlight between buttons on cards and panels\n"
           "  Enter             press the highlighted button (a tap when none is)\n"
           "  Escape            back: close a panel, leave the skin screen, pause a run\n"
           "  P                 pause and resume\n"
           "  F11, Alt+Enter    fullscreen\n"
           "Game controller: stick or D-pad steer, A taps or presses, B is back, Start pauses.\n";
}

}  // namespace mw
