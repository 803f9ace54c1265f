#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/save_writer.h"

namespace mw {

// What a settings file holds: every good "key=value" line, and the lines that were not.
struct SettingsText {
    std::map<std::string, int> values;
    std::vector<std::string> badLines;  // "line 3 ('idioma=x')", for the warnings: the first few only
    int badLineCount = 0;
};
// Reads "key=value" lines (spaces around either side and a CRLF ending are allowed). A bad line
// costs only itself.
SettingsText parseSettingsText(std::string_view text);

// The settings store: integers under string keys, kept in a small text file in the data
// folder and written atomically on every change. A bad line gives a warning naming it and is
// left out; the file as it was is then kept aside (under a name of its own, never over an earlier
// copy) and rewritten with the good lines. A file that cannot be read at all is left where it is:
// the store starts empty and writes nothing this run. With an empty path the store lives in
// memory only; with a reason not to save, the file is read but never written. With a writer,
// the file is written through it (see SaveWriter), else before each change returns.
class Settings {
public:
    explicit Settings(std::string filePath = {}, std::string whyNotSaving = {}, SaveWriter* writer = nullptr);

    bool has(const std::string& key) const;
    int get(const std::string& key, int fallback = 0) const;
    void set(const std::string& key, int value);
    // Changes a setting in memory only, for a caller that writes the file itself with others
    // (see fileWrite).
    void setUnsaved(const std::string& key, int value);
    // The file with the settings as they are now, for a caller that writes it with others
    // (through the writer, which copies it); none while they are not saved.
    std::optional<SaveWriter::FilePart> filePart();
    const std::string& path() const { return path_; }
    void remove(const std::string& key);
    void removeAll();
    const std::map<std::string, int>& all() const { return values_; }
    bool saving() const { return whyNotSaving_.empty(); }
    // The file is there and could not be read (no permission, a link, a pipe, a folder, too
    // large): nothing is known of what it holds, so a setting's absence means nothing either.
    bool unreadable() const { return unreadable_; }

private:
    void load();
    void save();

    std::string path_;
    std::string whyNotSaving_;
    bool warnedNotSaving_ = false;
    bool unreadable_ = false;
    SaveWriter* writer_ = nullptr;
    std::map<std::string, int> values_;
    std::string text_;  // the file's text as last saved, its storage kept for the next save
};

}  // namespace mw
