#include "platform/storage/settings.h"

#include <charconv>

#include "platform/device/log.h"
#include "platform/device/printable.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/save_writer.h"

namespace mw {
namespace {

constexpr std::size_t kMaxSettingsBytes = 64 * 1024;
constexpr std::size_t kNamedBadLines = 8;

// A key must survive the trip through the file: '=' would split it at the wrong place, and spaces
// or line ends would be trimmed or break the line. Bytes outside ASCII fail whether char is signed
// (negative, so below ' ') or unsigned (above '~').
bool validKey(std::string_view key) {
    if (key.empty() || key.size() > 64) return false;
    for (char c : key)
        if (c <= ' ' || c == '=' || c > '~') return false;
    return true;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The file's lines, "key=value" in key order, into `text` (its storage reused).
void formatSettings(const std::map<std::string, int>& values, std::string& text) {
    text.clear();
    for (const auto& [k, v] : values) {
        char number[16];
        const auto end = std::to_chars(number, number + sizeof number, v).ptr;
        text.append(k);
        text.push_back('=');
        text.append(number, end);
        text.push_back('\n');
    }
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

FileResult writeSettingsFile(const std::string& path, const std::map<std::string, int>& values) {
    std::string text;
    formatSettings(values, text);
    return writeFileAtomically(path, bytesOf(text));
}

}  // namespace

SettingsText parseSettingsText(std::string_view text) {
    SettingsText out;
    // A byte-order mark some editors put first is not part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Lines end in LF, CRLF or a CR alone (an old editor's).
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
        ++number;
        const std::string_view line = trimmed(raw);
        if (line.empty()) continue;
        const auto eq = line.find('=');
        int value = 0;
        bool good = eq != std::string_view::npos;
        if (good) {
            const std::string_view key = trimmed(line.substr(0, eq));
            const std::string_view number_text = trimmed(line.substr(eq + 1));
            const char* last = number_text.data() + number_text.size();
            const auto [ptr, ec] = std::from_chars(number_text.data(), last, value);
            good = validKey(key) && !number_text.empty() && ec == std::errc() && ptr == last;
            if (good) out.values[std::string(key)] = value;
        }
        if (!good) {
            ++out.badLineCount;
            if (out.badLines.size() < kNamedBadLines)
                out.badLines.push_back("line " + std::to_string(number) + " ('" + printable(raw, 40) + "')");
        }
    }
    return out;
}

Settings::Settings(std::string filePath, std::string whyNotSaving, SaveWriter* writer)
    : path_(std::move(filePath)), whyNotSaving_(std::move(whyNotSaving)), writer_(writer) {
    load();
    // A few dozen short lines: room for them all, so a changed setting's save allocates nothing.
    text_.reserve(2048);
    if (writer_ && !path_.empty()) writer_->prepare(path_, 1, 2048);
}

bool Settings::has(const std::string& key) const {
    return values_.count(key) != 0;
}

int Settings::get(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Settings::set(const std::string& key, int value) {
    if (!validKey(key)) {
        Log::warning("Settings key refused: " + printable(key, 40));
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    save();
}

void Settings::setUnsaved(const std::string& key, int value) {
    if (validKey(key)) values_[key] = value;
}

std::optional<SaveWriter::FilePart> Settings::filePart() {
    if (path_.empty() || !saving()) return std::nullopt;
    formatSettings(values_, text_);
    return SaveWriter::FilePart{path_, bytesOf(text_)};
}

void Settings::remove(const std::string& key) {
    if (values_.erase(key)) save();
}

void Settings::removeAll() {
    values_.clear();
    save();
}

void Settings::load() {
    if (path_.empty()) return;
    const FileRead file = readWholeFile(path_, kMaxSettingsBytes);
    if (file.status == FileRead::Status::Missing) return;
    if (file.status != FileRead::Status::Ok) {
        Log::warning("The settings file " + path_ + " cannot be read (" + file.error +
                     "); it is left as it is, the settings start empty and are not saved this run");
        if (saving()) whyNotSaving_ = path_ + " could not be read";
        warnedNotSaving_ = true;
        unreadable_ = true;
        return;
    }
    SettingsText parsed = parseSettingsText(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    values_ = std::move(parsed.values);
    if (parsed.badLineCount == 0) return;

    std::string which;
    for (const auto& line : parsed.badLines) which += (which.empty() ? "" : ", ") + line;
    if (parsed.badLineCount > static_cast<int>(parsed.badLines.size()))
        which += " and " + std::to_string(parsed.badLineCount - static_cast<int>(parsed.badLines.size())) +
                 " more";
    std::string kept;
    if (saving()) {
        // The file as it was is kept beside the store under a second name, then the good lines
        // are written over it crash-safe, so there is always a settings file whole: the old one
        // or the good lines (a quit before the next change loses nothing either). When they
        // cannot be written (a full disk), the file stays as it was: the next start reads its
        // good lines again.
        std::string keptAs;
        const FileResult copied = keepCopyAside(path_, keptAs);
        if (!copied) {
            kept = "; the file could not be kept aside (" + copied.error + ")";
        } else if (const FileResult written = writeSettingsFile(path_, values_)) {
            kept = "; the file as it was is kept as " + keptAs;
        } else if (readWholeFile(path_, kMaxSettingsBytes).bytes == file.bytes) {
            // Still the file as it was: its copy goes, and the next start tries again.
            (void)removeFile(keptAs);
            kept =
                "; the good lines could not be written (" + written.error + "), so the file stays as it was";
        } else {
            kept = "; the good lines are written but not flushed (" + written.error +
                   "); the file as it was is kept as " + keptAs;
        }
    }
    Log::warning("The settings file " + path_ + " has lines that are not 'key=number', left out: " + which +
                 kept);
}

void Settings::save() {
    if (path_.empty()) return;
    if (!saving()) {
        if (!warnedNotSaving_) Log::warning("The settings are not saved: " + whyNotSaving_);
        warnedNotSaving_ = true;
        return;
    }
    formatSettings(values_, text_);
    // (No capture: a save allocates nothing once the text's storage has grown to the file.)
    auto report = [](const std::string&, int, const FileResult& r) {
        if (!r) Log::warning("The settings could not be saved (" + r.error + "); they stay in memory");
    };
    if (writer_) {
        writer_->keep({path_, bytesOf(text_)}, report);
    } else {
        report(path_, 0, writeFileAtomically(path_, bytesOf(text_)));
    }
}

}  // namespace mw
