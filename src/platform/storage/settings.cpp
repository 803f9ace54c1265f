#include "platform/storage/settings.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/device/log.h"
#include "platform/storage/atomic_file.h"

namespace mw {
namespace {

constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

bool validKey(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    for (char c : key)
        if (c <= ' ' || c == '=' || c > '~') return false;
    return true;
}

}  // namespace

Settings::Settings(std::string filePath) : path_(std::move(filePath)) {
    load();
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
        Log::warning("Settings key refused: " + key);
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    save();
}

void Settings::remove(const std::string& key) {
    if (values_.erase(key)) save();
}

void Settings::removeAll() {
    values_.clear();
    save();
}

// The file holds one "key=value" line per key.
void Settings::load() {
    if (path_.empty()) return;
    const FileRead file = readWholeFile(path_, kMaxSettingsBytes);
    if (file.status == FileRead::Status::Missing) return;
    if (file.status != FileRead::Status::Ok) {
        keepDamaged("cannot be read (" + file.error + ")");
        return;
    }
    const std::string text(file.bytes.begin(), file.bytes.end());
    std::map<std::string, int> parsed;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        const auto eq = line.find('=');
        int value = 0;
        const std::string key = line.substr(0, eq == std::string::npos ? 0 : eq);
        const char* first = line.data() + (eq == std::string::npos ? 0 : eq + 1);
        const char* last = line.data() + line.size();
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (eq == std::string::npos || !validKey(key) || ec != std::errc() || ptr != last || first == last) {
            keepDamaged("is damaged at line " + std::to_string(number));
            return;
        }
        parsed[key] = value;
    }
    values_ = std::move(parsed);
}

// A damaged file is kept beside the store (replacing an older such copy), so the next save does not
// take the player's values with it.
void Settings::keepDamaged(const std::string& why) const {
    const std::string aside = path_ + ".damaged";
    const FileResult moved = renameReplacing(path_, aside);
    Log::warning("The settings file " + path_ + " " + why + "; using the defaults" +
                 (moved ? ", the file is kept as " + aside : ""));
}

void Settings::save() const {
    if (path_.empty()) return;
    std::string text;
    for (const auto& [k, v] : values_) text += k + "=" + std::to_string(v) + "\n";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    if (const FileResult r = writeFileAtomically(path_, bytes); !r)
        Log::warning("The settings could not be saved (" + r.error + "); they stay in memory");
}

}  // namespace mw
