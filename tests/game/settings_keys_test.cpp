// Every saved setting, straight from the game's one list of them: absent or garbled it reads as
// its fallback, and what the game writes reads back the same after a restart. An old file, as the
// game has always written it, keeps reading the same, so the stored key names cannot drift.
#include "game/settings_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/settings.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

// Each kind: the fallback when absent, and values that must come back from the file.
template <class Change>
void inStore(const std::string& path, Change change) {
    Settings s(path);
    change(s);
}
void checkAbsentAndRoundTrip(const IntSetting& k) {
    SCOPED_TRACE(k.key);
    test::TempFolder dir;
    const std::string path = dir.file("settings.txt");
    EXPECT_EQ(k.read(Settings(path)), k.fallback);
    EXPECT_EQ(k.read(Settings(dir.file("settings.txt", std::string(k.key) + "=x\n"))), k.fallback);
    for (const int v : {k.fallback + 7, -3, 0}) {
        inStore(path, [&](Settings& s) { k.write(s, v); });
        EXPECT_EQ(k.read(Settings(path)), v);
    }
}
void checkAbsentAndRoundTrip(const SwitchSetting& k) {
    SCOPED_TRACE(k.key);
    test::TempFolder dir;
    const std::string path = dir.file("settings.txt");
    EXPECT_EQ(k.read(Settings(path)), k.fallback);
    EXPECT_EQ(k.read(Settings(dir.file("settings.txt", std::string(k.key) + "=on\n"))), k.fallback);
    for (const bool on : {!k.fallback, k.fallback}) {
        inStore(path, [&](Settings& s) { k.write(s, on); });
        const Settings again(path);
        EXPECT_EQ(k.read(again), on);
        EXPECT_EQ(again.get(k.key, -1), on ? 1 : 0);
    }
}
void checkAbsentAndRoundTrip(const MarkSetting& k) {
    SCOPED_TRACE(k.key);
    test::TempFolder dir;
    const std::string path = dir.file("settings.txt");
    EXPECT_FALSE(k.read(Settings(path)));
    EXPECT_FALSE(k.read(Settings(dir.file("settings.txt", std::string(k.key) + "=\n"))));
    inStore(path, [&](Settings& s) { k.write(s); });
    EXPECT_TRUE(k.read(Settings(path)));
    inStore(path, [&](Settings& s) { k.clear(s); });
    EXPECT_FALSE(k.read(Settings(path)));
}

TEST(SettingsKeys, EachReadsItsFallbackWhenAbsentOrGarbledAndSurvivesARestart) {
    std::set<std::string> names;
#define MOONWARD_CHECK_SETTING(name, kind, ...) \
    checkAbsentAndRoundTrip(setting::name);     \
    EXPECT_TRUE(names.insert(setting::name.key).second) << #name " twice";
    MOONWARD_SETTINGS(MOONWARD_CHECK_SETTING)
#undef MOONWARD_CHECK_SETTING
}

TEST(SettingsKeys, AFileAsTheGameHasAlwaysWrittenItReadsTheSame) {
    test::TempFolder dir;
    const Settings old(
        dir.file("settings.txt",
                 "Level=12\nzelk_score=40321\nidioma=1\nSkinSelected=3\nmusic=2\nsfx=1\n"
                 "ghost=2\nshake=0\nworld_board=5\nnew_tutorial=1\nfirstimewin=0\n"
                 "window_x=10\nwindow_y=-20\nwindow_w=600\nwindow_h=1000\nwindow_fullscreen=1\n"));
    EXPECT_EQ(setting::Level.read(old), 12);
    EXPECT_EQ(setting::zelk_score.read(old), 40321);
    EXPECT_EQ(setting::idioma.read(old), 1);
    EXPECT_EQ(setting::SkinSelected.read(old), 3);
    // The sound switches count as on only at exactly 1; the others at anything but 0.
    EXPECT_FALSE(setting::music.read(old));
    EXPECT_TRUE(setting::sfx.read(old));
    EXPECT_TRUE(setting::ghost.read(old));
    EXPECT_FALSE(setting::shake.read(old, true));
    EXPECT_TRUE(setting::world_board.read(old));
    EXPECT_TRUE(setting::new_tutorial.read(old));
    EXPECT_TRUE(setting::firstimewin.read(old));  // there at all: its value means nothing
    EXPECT_EQ(setting::window_x.read(old), 10);
    EXPECT_EQ(setting::window_y.read(old), -20);
    EXPECT_EQ(setting::window_w.read(old), 600);
    EXPECT_EQ(setting::window_h.read(old), 1000);
    EXPECT_EQ(setting::window_fullscreen.read(old), 1);
}

// The store itself takes any string, so the game's code must not hand it one: a key written
// out again is a key that can be misspelt.
TEST(SettingsKeys, TheGameReachesTheStoreOnlyThroughTheNames) {
    const std::filesystem::path src = std::filesystem::path(MOONWARD_SOURCE_DIR) / "src";
    const std::regex rawKey(R"(settings(\(\))?\s*(\.|->)\s*(get|set|has|remove|setUnsaved)\s*\()");
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::filesystem::path rel = entry.path().lexically_relative(src);
        if (!entry.is_regular_file() || *rel.begin() == "platform" || rel == "game/settings_keys.cpp")
            continue;
        std::ifstream in(entry.path());
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (++n; std::regex_search(line, rawKey)) found.push_back(rel.string() + ":" + std::to_string(n));
    }
    EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace
}  // namespace mw
