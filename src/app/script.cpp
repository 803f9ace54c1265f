/*
 * Turns the text of a headless script into checked commands, so that bad words, counts and ranges
 * are found before anything runs. parseScript cuts the text into lines and passes each one that is
 * neither blank nor a comment to parseLine, which looks up the first word in kSyntax and then
 * either fills one ScriptCommand or gives back a reason. A reason becomes a ScriptError and the
 * parse goes on, so one pass can report several bad lines. While a line is parsed its words are
 * views into the caller's text; what commands and errors keep is copied into strings.
 */
#include "app/script.h"

#include <array>
#include <cmath>
#include <optional>

#include "app/command_line.h"
#include "platform/ads/ad_network.h"
#include "platform/device/printable.h"
#include "platform/scene/input_names.h"

namespace mw {
namespace {

using Kind = ScriptCommand::Kind;
// Reaching this cap doesn't stop the parse, and ok() stays false because the errors already kept
// are still in the list.
constexpr std::size_t kMaxReportedErrors = 20;

// '\r' counts as space, so lines ending in "\r\n" parse like those ending in "\n". '\n' is absent
// because parseScript has already split the text there.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The words are views into `s`, not copies: parseLine subtracts their data pointers to find where
// a word sits in its line, which needs them to share the line's storage.
std::vector<std::string_view> splitWords(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i])) ++i;
        const std::size_t start = i;
        while (i < s.size() && !isSpace(s[i])) ++i;
        // Trailing spaces leave `start` at the end with nothing after it; the test keeps an empty
        // word out of the list.
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// The line as it may be shown in a message: control bytes escaped, long lines cut.
constexpr std::size_t kShownLine = 80;

// An empty result means neither word, which is not the same as a held false: test the optional
// first, then read its value. Case matters, so "On" is refused.
std::optional<bool> parseOnOff(std::string_view w) {
    if (w == "on") return true;
    if (w == "off") return false;
    return std::nullopt;
}

// The range is checked on the parsed number, before it is narrowed to float.
std::optional<float> parseCoordinate(std::string_view w) {
    const auto v = parseNumber(w);
    if (!v || *v < -kMaxScriptCoordinate || *v > kMaxScriptCoordinate) return std::nullopt;
    return static_cast<float>(*v);
}

// `usage` is put between single quotes in error messages. That is why the pad row has quotes
// inside it: the message reads "expected 'pad BUTTON [down|up]' or 'pad stick X Y'".
struct Syntax {
    std::string_view word;
    Kind kind;
    const char* usage;
};

// The row count is part of the type and has to grow with a new row. PadStick has no row: parseLine
// reaches it from "pad".
constexpr std::array<Syntax, 18> kSyntax{{
    {"frames", Kind::Frames, "frames N"},
    {"seconds", Kind::Seconds, "seconds S"},
    {"press", Kind::Press, "press X Y"},
    {"move", Kind::Move, "move X Y"},
    {"release", Kind::Release, "release"},
    {"tap", Kind::Tap, "tap X Y"},
    {"back", Kind::Back, "back"},
    {"click", Kind::Click, "click NAME"},
    {"toggle", Kind::Toggle, "toggle NAME on|off"},
    {"autoplay", Kind::Autoplay, "autoplay on|off"},
    {"clock", Kind::Clock, "clock +S"},
    {"ads", Kind::Ads, "ads WORDS..."},
    {"state", Kind::State, "state"},
    {"screenshot", Kind::Screenshot, "screenshot FILE"},
    {"quit", Kind::Quit, "quit"},
    {"key", Kind::Key, "key NAME [down|up]"},
    {"pad", Kind::Pad, "pad BUTTON [down|up]' or 'pad stick X Y"},
    {"focus", Kind::Focus, "focus off|on"},
}};

std::optional<ScriptCommand::Stroke> parseStroke(std::string_view w) {
    if (w == "down") return ScriptCommand::Stroke::Down;
    if (w == "up") return ScriptCommand::Stroke::Up;
    return std::nullopt;
}

// Reads one non-blank, non-comment line. Returns the reason when it is malformed.
std::optional<std::string> parseLine(std::string_view line, double frameTime, ScriptCommand& cmd) {
    // The caller passes a trimmed, non-empty line, so there is at least one word and words[0] is
    // valid.
    const auto words = splitWords(line);
    const Syntax* syntax = nullptr;
    for (const auto& s : kSyntax)
        if (s.word == words[0]) syntax = &s;
    if (!syntax) return "unknown command '" + printable(words[0], 24) + "'";
    // Set before the arguments are checked; when a reason is returned the caller drops the whole
    // command, so a half-filled one never gets into the script.
    cmd.kind = syntax->kind;
    const std::string expected = std::string("expected '") + syntax->usage + "'";
    const std::size_t args = words.size() - 1;
    // The rest of the line after the command word, for names and paths.
    const std::string_view rest =
        trim(line.substr(static_cast<std::size_t>(words[0].data() - line.data()) + words[0].size()));

    switch (cmd.kind) {
        case Kind::Release:
        case Kind::Back:
        case Kind::State:
        case Kind::Quit:
            if (args != 0) return expected;
            return std::nullopt;
        case Kind::Frames: {
            // The count is tested first, so words[1] is read only when it exists; a missing or
            // extra argument gives the same message as a bad number.
            const auto n = args == 1 ? parseInteger(words[1]) : std::nullopt;
            if (!n || *n < 0 || *n > kMaxScriptFrames)
                return "frames needs a whole number N from 0 to " + std::to_string(kMaxScriptFrames);
            cmd.frames = *n;
            return std::nullopt;
        }
        // `frameTime` is a divisor here and must be above zero. The 1e-6 absorbs rounding in the
        // division: a quotient of 6.0000000001 counts as 6 frames, where a plain ceil would make
        // it 7.
        case Kind::Seconds: {
            const auto s = args == 1 ? parseNumber(words[1]) : std::nullopt;
            if (!s || *s < 0 || *s > kMaxScriptSeconds) return "seconds needs a number S from 0 to 1000000";
            // The driver runs whole frames covering S; as many as `frames` may run, no more.
            if (std::ceil(*s / frameTime - 1e-6) > static_cast<double>(kMaxScriptFrames))
                return "seconds " + printable(words[1], 24) + " is more than " +
                       std::to_string(kMaxScriptFrames) + " frames at this frame time";
            cmd.seconds = *s;
            return std::nullopt;
        }
        // Negative steps are allowed, to move the clock back. This bounds a single step;
        // parseScript bounds their sum.
        case Kind::Clock: {
            const auto s = args == 1 ? parseNumber(words[1]) : std::nullopt;
            if (!s || *s < -kMaxScriptSeconds || *s > kMaxScriptSeconds)
                return "clock needs seconds to move the wall clock by, like +3600 (at most 1000000 either "
                       "way)";
            cmd.seconds = *s;
            return std::nullopt;
        }
        case Kind::Press:
        case Kind::Move:
        case Kind::Tap: {
            if (args != 2) return expected;
            const auto x = parseCoordinate(words[1]);
            const auto y = parseCoordinate(words[2]);
            if (!x || !y) return expected + " with X and Y numbers of pixels";
            cmd.x = *x;
            cmd.y = *y;
            return std::nullopt;
        }
        case Kind::Click:
        case Kind::Screenshot:
            if (args == 0) return expected;
            // Taken from `rest` and not rebuilt from the words, so runs of spaces inside a name
            // survive.
            cmd.name = std::string(rest);
            return std::nullopt;
        case Kind::Toggle: {
            if (args < 2) return expected;
            // The last word is the state and all before it is the name. For "toggle Sound Effects
            // off", `rest` is "Sound Effects off", the last word starts at offset 14, and the
            // trimmed first 14 characters give "Sound Effects".
            const auto on = parseOnOff(words.back());
            if (!on) return expected;
            cmd.on = *on;
            cmd.name = std::string(
                trim(rest.substr(0, static_cast<std::size_t>(words.back().data() - rest.data()))));
            return std::nullopt;
        }
        case Kind::Autoplay: {
            const auto on = args == 1 ? parseOnOff(words[1]) : std::nullopt;
            if (!on) return expected;
            cmd.on = *on;
            return std::nullopt;
        }
        case Kind::Ads: {
            if (args == 0) return expected;
            // Starts at 1 to leave out the command word itself.
            for (std::size_t i = 1; i < words.size(); ++i) cmd.words.emplace_back(words[i]);
            // An empty string means the words are accepted, so it is turned into the empty
            // optional that stands for success here.
            std::string why = adWordsError(cmd.words);
            if (!why.empty()) return why;
            return std::nullopt;
        }
        case Kind::Focus: {
            const auto on = args == 1 ? parseOnOff(words[1]) : std::nullopt;
            if (!on) return expected;
            cmd.on = *on;
            return std::nullopt;
        }
        case Kind::Pad:
            // "stick" is tested before button names. Its kind is switched to PadStick, and any
            // count but three arguments leaves x and y empty, so it fails with the stick's own
            // message.
            if (args >= 1 && words[1] == "stick") {
                cmd.kind = Kind::PadStick;
                const auto x = args == 3 ? parseNumber(words[2]) : std::nullopt;
                const auto y = args == 3 ? parseNumber(words[3]) : std::nullopt;
                if (!x || !y || *x < -1 || *x > 1 || *y < -1 || *y > 1)
                    return "expected 'pad stick X Y' with X and Y from -1 to 1";
                cmd.x = static_cast<float>(*x);
                cmd.y = static_cast<float>(*y);
                return std::nullopt;
            }
            [[fallthrough]];
        case Kind::Key: {
            if (args < 1 || args > 2) return expected;
            // Both kinds share this block, so `kind` decides which name table is asked, and later
            // how `code` must be read.
            const bool isKey = cmd.kind == Kind::Key;
            if (isKey) {
                const auto key = keyNamed(words[1]);
                if (!key)
                    return "unknown key '" + printable(words[1], 24) +
                           "' (Left Right Up Down A D W Space Enter Tab Shift Escape P F11)";
                cmd.code = static_cast<std::uint8_t>(*key);
            } else {
                const auto button = padButtonNamed(words[1]);
                if (!button)
                    return "unknown button '" + printable(words[1], 24) + "' (A B Start Left Right Up Down)";
                cmd.code = static_cast<std::uint8_t>(*button);
            }
            // Without a third word the stroke stays at its default, PressAndRelease.
            if (args == 2) {
                const auto stroke = parseStroke(words[2]);
                if (!stroke) return expected;
                cmd.stroke = *stroke;
            }
            return std::nullopt;
        }
        // No row of kSyntax yields this kind, so the switch isn't entered with it.
        case Kind::PadStick:
            return expected;
    }
    return expected;
}

}  // namespace

std::string ScriptError::message() const {
    return "script line " + std::to_string(line) + ": '" + text + "': " + reason;
}

Script parseScript(std::string_view text, double frameTime) {
    Script script;
    int lineNumber = 0;
    double clockOffset = 0;
    std::size_t pos = 0;
    // `<=` lets an empty last line through once: for "state\n" the second pass starts at 6, the
    // text's size, finds a blank line and moves `pos` to 7, which ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        ScriptCommand cmd;
        // Blank and comment lines are counted too, so the number matches the line in the script's
        // text.
        cmd.line = lineNumber;
        std::optional<std::string> reason = parseLine(line, frameTime, cmd);
        // Only steps that passed parseLine are summed, with their sign: +3600 followed by -3600
        // comes back to 0. A step that goes over the limit stays in the sum for the clock lines
        // after it.
        if (!reason && cmd.kind == Kind::Clock) {
            // Each step is bounded, and so is where they take the clock in all.
            clockOffset += cmd.seconds;
            if (std::abs(clockOffset) > kMaxClockOffset)
                reason = "clock: the steps so far move the wall clock more than 100 years";
        }
        if (reason) {
            // A script of garbage need not fill memory with its errors: the first ones tell.
            if (script.errors.size() < kMaxReportedErrors)
                script.errors.push_back({lineNumber, printable(line, kShownLine), std::move(*reason)});
            continue;
        }
        script.commands.push_back(std::move(cmd));
    }
    return script;
}

}  // namespace mw
