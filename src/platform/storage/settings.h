#pragma once
#include <map>
#include <string>

namespace mw {

// The settings store: integers under string keys, kept in a small text file in the data
// folder and written atomically on every change. A damaged file gives the defaults and a
// warning line, and is kept aside as "<file>.damaged". With an empty path the store lives in
// memory only.
class Settings {
public:
    explicit Settings(std::string filePath = {});

    bool has(const std::string& key) const;
    int get(const std::string& key, int fallback = 0) const;
    void set(const std::string& key, int value);
    void remove(const std::string& key);
    void removeAll();
    const std::map<std::string, int>& all() const { return values_; }

private:
    void load();
    void keepDamaged(const std::string& why) const;
    void save() const;

    std::string path_;
    std::map<std::string, int> values_;
};

}  // namespace mw
