/*
 * Moves a player's whole progress between the data folder's files, a bundle in memory and a single
 * portable text. The text is a fixed first line, then one line each for the record, the level and
 * the best score, and last the table of best runs, which takes up the rest. Parsing accepts either
 * that text or the bare bytes of a progress file. Reading failures come back as a message beside
 * an empty bundle, and storing returns an empty string on success.
 */
#include "record/progress_bundle.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "game/settings_keys.h"
#include "levels/level_table.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/settings.h"
#include "record/money_and_stuff_json.h"
#include "record/progress_file.h"

namespace mw {
namespace {

// parseProgressBundle uses this as a prefix to recognise the text form; parseText then wants the
// whole first line to equal it, so a longer line is refused there.
constexpr std::string_view kFirstLine = "moonward progress 1";

// The next line of text without its ending; none when the text has no more complete lines.
std::optional<std::string_view> nextLine(std::string_view& text) {
    // A last line without its newline counts as incomplete, which is how a text that was cut off
    // is noticed.
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return line;
}

// The whole text must be one number between low and high, both included; an empty value or "12x"
// gives none.
std::optional<int> number(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

ParsedProgressBundle refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

// Each part is accepted only while it is still unset, so a repeated line falls through to the
// final branch and is refused as out of place. The first three parts may come in any order.
ParsedProgressBundle parseText(std::string_view text) {
    const auto first = nextLine(text);
    if (!first || *first != kFirstLine) return refused("it is not a Moonward progress file");
    ProgressBundle bundle;
    bool haveRecord = false;
    while (!text.empty()) {
        const auto line = nextLine(text);
        if (!line) return refused("it is cut short");
        const std::size_t space = line->find(' ');
        // On a line without a space the position is npos, so the key is the whole line and the
        // value is empty, as the "highscores" line needs.
        const std::string_view key = line->substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : line->substr(space + 1);
        if (key == "progress" && !haveRecord) {
            const ParsedProgressJson parsed = parseProgressJson(value);
            if (!parsed.ok) return refused("its progress is damaged: " + parsed.error);
            if (!parsed.noRecord) {
                // The record must survive the game's own file as it is.
                const std::vector<std::uint8_t> bytes = encodeProgress(parsed.record);
                // Catches what JSON can express but the file cannot: an exp of "NaN" parses above,
                // yet decoding refuses it as not finite.
                const DecodedProgress back = decodeProgress(bytes);
                if (bytes.size() > kMaxProgressFileBytes || back.status != DecodedProgress::Status::Record ||
                    !(back.record == parsed.record))
                    return refused("its progress cannot be stored as the game stores it");
                bundle.record = parsed.record;
            }
            // Set for a null record too: it counts as present, and bundle.record stays empty.
            haveRecord = true;
        } else if (key == setting::Level.key && !bundle.level) {
            bundle.level = number(value, 0, kLastLevel);
            if (!bundle.level) return refused("its level is out of range");
        } else if (key == setting::zelk_score.key && !bundle.bestScore) {
            bundle.bestScore = number(value, 0, INT32_MAX);
            if (!bundle.bestScore) return refused("its best score is out of range");
        } else if (key == "highscores" && value.empty()) {
            // The heading line is already removed, so the table gets all the text that remains.
            // This is why it must come last.
            bundle.highScores = HighScoreTable::fromText(text);
            if (!bundle.highScores) return refused("its table of best runs is damaged");
            // Ends the loop, since the table has used up the rest.
            text = {};
        } else {
            return refused("a line is out of place: " + std::string(line->substr(0, 40)));
        }
    }
    // Only a complete text is accepted, so storing it replaces each part of the saved progress.
    if (!haveRecord || !bundle.level || !bundle.bestScore || !bundle.highScores)
        return refused("a part is missing");
    return {std::move(bundle), {}};
}

}  // namespace

std::string progressBundleText(const ProgressBundle& bundle) {
    std::string out(kFirstLine);
    // This line is written even without a record, as the null form, because parseText requires it.
    out += "\nprogress " + (bundle.record ? progressJson(*bundle.record) : noProgressJson()) + '\n';
    // Parts the bundle lacks are left out. A bundle from readProgressBundle has all of them, so
    // its text meets the parser's demand for completeness.
    if (bundle.level) out += "Level " + std::to_string(*bundle.level) + '\n';
    if (bundle.bestScore) out += "zelk_score " + std::to_string(*bundle.bestScore) + '\n';
    if (bundle.highScores) out += "highscores\n" + bundle.highScores->toText();
    return out;
}

ParsedProgressBundle parseProgressBundle(std::span<const std::uint8_t> bytes) {
    // Checked first, before the text is copied or decoded.
    if (bytes.size() > kMaxProgressBundleBytes) return refused("it is too large for a progress file");
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with(kFirstLine)) {
        // A file that went through another system may end its lines with "\r\n".
        std::string lines;
        lines.reserve(text.size());
        // Drops a '\r' only when a '\n' follows directly; one standing alone stays and is judged
        // with its line.
        for (std::size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
        return parseText(lines);
    }
    // A bare s.ave.
    const DecodedProgress decoded = decodeProgress(bytes);
    switch (decoded.status) {
        case DecodedProgress::Status::Record:
            // Only the record is known here. The other parts stay empty, and storeProgressBundle
            // then leaves their files as they are.
            return {ProgressBundle{decoded.record, std::nullopt, std::nullopt, std::nullopt}, {}};
        case DecodedProgress::Status::NoRecord:
            return {ProgressBundle{}, {}};
        case DecodedProgress::Status::Invalid:
            break;
    }
    return refused("it is neither a Moonward progress file nor a readable s.ave (" + decoded.error + ")");
}

// Only the progress file can make this fail. Missing or unreadable settings and tables fall back
// to defaults, so a successful result has a level, a best score and a table.
ParsedProgressBundle readProgressBundle(const std::string& dataFolder) {
    ProgressBundle bundle;
    const ProgressRead progress = readProgressFile(dataFolder + "/s.ave");
    switch (progress.status) {
        case ProgressRead::Status::Record:
            bundle.record = progress.record;
            break;
        case ProgressRead::Status::Missing:
            return refused("there is no progress saved yet");
        case ProgressRead::Status::NoRecord:
            // The file exists but holds a null object, so the bundle goes on with an empty record.
            break;
        case ProgressRead::Status::Damaged:
        case ProgressRead::Status::Unreadable:
            return refused("the progress file cannot be read: " + progress.error);
    }
    const FileRead settings = readWholeFile(dataFolder + "/settings.txt", kMaxProgressBundleBytes);
    const SettingsText values =
        settings.status == FileRead::Status::Ok
            ? parseSettingsText(std::string_view(reinterpret_cast<const char*>(settings.bytes.data()),
                                                 settings.bytes.size()))
            : SettingsText{};
    // A missing setting becomes the low bound and one out of range is pulled to the nearest bound.
    // The bounds are those parseText checks, so the numbers written from here are accepted there.
    const auto value = [&](const char* key, int low, int high) {
        const auto found = values.values.find(key);
        return found == values.values.end() ? low : std::clamp(found->second, low, high);
    };
    bundle.level = value(setting::Level.key, 0, kLastLevel);
    bundle.bestScore = value(setting::zelk_score.key, 0, INT32_MAX);
    const FileRead table = readWholeFile(dataFolder + "/highscores.txt", HighScoreFile::kMaxBytes);
    bundle.highScores = table.status == FileRead::Status::Ok
                            ? HighScoreTable::fromText(std::string_view(
                                  reinterpret_cast<const char*>(table.bytes.data()), table.bytes.size()))
                            : std::nullopt;
    // Reached both when the file could not be read and when its text was refused; an empty table
    // stands in.
    if (!bundle.highScores) bundle.highScores = HighScoreTable{};
    return {std::move(bundle), {}};
}

// The files are written one after another, the record first. A failure returns at once, and what
// was written before it stays.
std::string storeProgressBundle(const ProgressBundle& bundle, const std::string& dataFolder) {
    const std::string progressPath = dataFolder + "/s.ave";
    const std::vector<std::uint8_t> bytes =
        bundle.record ? encodeProgress(*bundle.record) : encodeNoProgress();
    if (FileResult written = writeFileAtomically(progressPath, bytes); !written) return written.error;
    // The settings are opened only when there is something to put in them, and each value is
    // written only if the bundle has it.
    if (bundle.level || bundle.bestScore) {
        Settings settings(dataFolder + "/settings.txt");
        if (!settings.saving()) return "the settings cannot be written";
        if (bundle.level) setting::Level.write(settings, *bundle.level);
        if (bundle.bestScore) setting::zelk_score.write(settings, *bundle.bestScore);
    }
    if (bundle.highScores && !HighScoreFile(dataFolder, {}).save(*bundle.highScores))
        return "the table of best runs could not be written";
    return {};
}

}  // namespace mw
