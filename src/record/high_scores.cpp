/*
 * Keeps the best runs in a sorted table, turns the table into text and back, and stores that text
 * in a file. add() and fromText() both hold the table to best-first order and at most kRows
 * entries. In HighScoreFile a non-empty whyNotSaving_ blocks every save; it comes from the
 * constructor, or from a load() that had to leave the file in place. So load() belongs before the
 * first save().
 */
#include "record/high_scores.h"

#include <charconv>
#include <ctime>

#include "levels/level_table.h"
#include "platform/device/log.h"

namespace mw {
namespace {

constexpr std::string_view kHeader = "moonward high scores 1";

// Takes a number off the front of the line, after any spaces, and leaves the rest for the next
// call. Only digits count, so a minus sign gives nothing.
std::optional<std::int64_t> wholeNumber(std::string_view& line) {
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (line.empty()) return std::nullopt;
    std::int64_t v = 0;
    std::size_t i = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        // Up to 922337203685477579, v can take one more digit, even a 9, without overflow. The
        // digit itself is not looked at, so the last few int64 values are refused too.
        if (v > (INT64_MAX - 9) / 10) return std::nullopt;
        v = v * 10 + (line[i] - '0');
    }
    if (i == 0) return std::nullopt;
    line.remove_prefix(i);
    return v;
}

}  // namespace

std::optional<std::size_t> HighScoreTable::add(const HighScore& run) {
    // Passing equal scores keeps the earlier run above: 40 added to 50, 40, 40, 30 gets row 3.
    std::size_t row = 0;
    while (row < entries_.size() && entries_[row].score >= run.score) ++row;
    // A full table whose scores all reach the run's gives row 10, so it returns before anything
    // changes.
    if (row >= kRows) return std::nullopt;
    // Room for the ten and the one that pushes the last out, so a run's end seldom allocates.
    if (entries_.capacity() < kRows + 1) entries_.reserve(kRows + 1);
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(row), run);
    if (entries_.size() > kRows) entries_.resize(kRows);
    return row;
}

void HighScoreTable::remove(std::size_t row) {
    if (row < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(row));
}

std::string HighScoreTable::toText() const {
    std::string out;
    toText(out);
    return out;
}

void HighScoreTable::toText(std::string& out) const {
    out.assign(kHeader);
    out += '\n';
    // An int takes at most 11 characters and the date 20, so a row with its three separators needs
    // at most 45, and each to_chars has room enough.
    char line[64];
    for (const HighScore& e : entries_) {
        char* end = std::to_chars(line, line + 16, e.score).ptr;
        *end++ = ' ';
        end = std::to_chars(end, end + 16, e.level).ptr;
        *end++ = ' ';
        end = std::to_chars(end, end + 24, e.date).ptr;
        *end++ = '\n';
        out.append(line, end);
    }
}

// All or nothing: one bad line rejects the whole text, so load() never shows part of a table.
std::optional<HighScoreTable> HighScoreTable::fromText(std::string_view text) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos || text.substr(0, end) != kHeader) return std::nullopt;
    text.remove_prefix(end + 1);
    HighScoreTable table;
    table.entries_.reserve(kRows + 1);  // as add() keeps it
    while (!text.empty()) {
        end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const auto score = wholeNumber(line);
        const auto level = wholeNumber(line);
        const auto date = wholeNumber(line);
        // Anything left after the third number, even a space, rejects the line.
        if (!score || !level || !date || !line.empty()) return std::nullopt;
        // Has to come before the casts below, which would otherwise narrow a large value to a
        // wrong int.
        if (*score > INT32_MAX || *level > kLastLevel || table.entries_.size() >= kRows) return std::nullopt;
        const HighScore run{static_cast<int>(*score), static_cast<int>(*level), *date};
        // Best first, as the game writes it.
        if (!table.entries_.empty() && table.entries_.back().score < run.score) return std::nullopt;
        table.entries_.push_back(run);
    }
    return table;
}

HighScoreFile::HighScoreFile(std::string dataFolder, std::string whyNotSaving, FileLayer& files)
    : path_(std::move(dataFolder) + "/highscores.txt"),
      whyNotSaving_(std::move(whyNotSaving)),
      files_(files) {}

HighScoreTable HighScoreFile::load() {
    // Without this the read could find the table as it was before a save still queued.
    if (writer_) writer_->flush();
    FileRead file = readWholeFile(path_, kMaxBytes);
    if (file.status == FileRead::Status::Missing) return {};
    if (file.status == FileRead::Status::Failed) {
        Log::warning("High-score table " + path_ + " cannot be read (" + file.error +
                     "); it is left as it is and the table is not saved");
        // From here on save() refuses, so the empty table returned now cannot replace a file that
        // may still be good.
        whyNotSaving_ = path_ + " could not be read";
        return {};
    }
    if (file.status == FileRead::Status::Ok) {
        const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
        if (auto table = HighScoreTable::fromText(text)) return std::move(*table);
    }
    // Saving was already ruled out, so the damaged file is not moved either.
    if (!whyNotSaving_.empty()) {
        Log::warning("High-score table " + path_ + " is damaged; starting a new table");
        return {};
    }
    std::string keptAs;
    if (FileResult kept = keepDamagedAside(path_, keptAs); kept) {
        Log::warning("High-score table " + path_ + " is damaged; kept as " + keptAs +
                     ", starting a new table");
    } else {
        Log::warning("High-score table " + path_ + " is damaged and could not be kept aside (" + kept.error +
                     "); it is left as it is and the table is not saved");
        whyNotSaving_ = path_ + " could not be kept aside";
    }
    return {};
}

namespace {

void reportSave(const std::string& path, int, const FileResult& result) {
    if (!result) Log::warning("High-score table " + path + " not saved: " + result.error);
}

}  // namespace

void HighScoreFile::writeThrough(SaveWriter* writer) {
    writer_ = writer;
    if (writer_) writer_->prepare(path_, 1, 1024);  // ten rows of three numbers
    // Ten rows of at most 45 characters and the 23 of the header line come to 473, so saves do not
    // grow the string.
    text_.reserve(1024);
}

bool HighScoreFile::save(const HighScoreTable& table) {
    if (!whyNotSaving_.empty()) return false;
    table.toText(text_);
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size());
    if (writer_) {
        writer_->keep({path_, bytes, false, &files_}, reportSave);
        return true;
    }
    const FileResult result = writeFileAtomically(path_, bytes, files_);
    // The direct write reports through the same function as the writer, so a failure logs the same
    // warning either way.
    reportSave(path_, 0, result);
    return result.ok();
}

std::string highScoreDate(std::int64_t date) {
    const std::time_t t = static_cast<std::time_t>(date);
    std::tm local{};
    if (!localtime_r(&t, &local)) return "?";
    char out[16];
    // strftime gives 0 when the text and its terminator do not fit in 16 characters, as with a
    // date whose year is very long.
    if (std::strftime(out, sizeof out, "%Y-%m-%d", &local) == 0) return "?";
    return out;
}

}  // namespace mw
