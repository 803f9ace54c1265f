// A level-up killed at any system call leaves the level it had with its experience, or the new
// level with the experience emptied, across both files: never the old level with nothing.
#include <gtest/gtest.h>

#include "levels/level_up_record.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/save_writer.h"
#include "platform/storage/settings.h"
#include "record/progress_file.h"
#include "scenario/game_fixture.h"
#include "support/killing_file_layer.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

struct Stored {
    int level = -1;
    double exp = -1;
};

Stored storedIn(const std::filesystem::path& dir) {
    Stored s;
    const FileRead settings = readWholeFile((dir / "settings.txt").string(), 1 << 16);
    if (settings.status == FileRead::Status::Ok) {
        const SettingsText text = parseSettingsText(
            std::string_view(reinterpret_cast<const char*>(settings.bytes.data()), settings.bytes.size()));
        s.level = text.values.count("Level") ? text.values.at("Level") : 0;
    }
    const ProgressRead progress = readProgressFile((dir / "s.ave").string());
    if (progress.status == ProgressRead::Status::Record) s.exp = progress.record.exp;
    return s;
}

class LevelUpKill : public GameFixture {
protected:
    // A player at level 1 whose saved experience (1000) pays for level 2, killed `allowed` system
    // calls into the frame that levels up. Gives the calls that frame made.
    int levelUpKilledAfter(int allowed) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        start(1, [](Settings& s) {
            s.set("Level", 1);
            s.set("new_tutorial", 1);
        });
        store().moneyAndStuff.exp = 1000;
        store().SaveMoneyAndStuff();
        rt->saves().flush();
        int calls = 0;
        {
            test::KillingFileLayer kill(allowed);
            frames(1);
            EXPECT_EQ(launchState().Level, 2);
            rt.reset();  // the process is gone: nothing it would still write reaches the disk
            calls = kill.calls();
        }
        return calls;
    }
};

// Headless (saves written in the frame) and as the window saves (behind the frames).
TEST_F(LevelUpKill, AKillAtEverySystemCallLeavesTheOldStateOrTheNewOneWhole) {
    for (const bool background : {false, true}) {
        backgroundSaves = background;
        const int calls = levelUpKilledAfter(1 << 20);
        // The record, the progress and the settings: each a file created, written, flushed, closed,
        // renamed and its folder flushed.
        ASSERT_GE(calls, 18);
        int lost = 0;
        for (int allowed = 0; allowed <= calls; ++allowed) {
            levelUpKilledAfter(allowed);
            const Stored onDisk = storedIn(dir);
            const bool old = onDisk.level == 1 && onDisk.exp == 1000;
            const bool whole = onDisk.level == 2 && onDisk.exp == 0;
            const bool cutShort = onDisk.level == 1 && onDisk.exp == 0 &&
                                  std::filesystem::exists(levelUpRecordPath(dir.string()));
            EXPECT_TRUE(old || whole || cutShort)
                << "killed after " << allowed << " calls: level " << onDisk.level << ", exp " << onDisk.exp;
            // The next start completes it, or levels up again from the old experience.
            start();
            if (launchState().Level != 2 || store().moneyAndStuff.exp != 0) ++lost;
            EXPECT_EQ(launchState().Level, 2) << "killed after " << allowed << " calls";
            EXPECT_EQ(store().moneyAndStuff.exp, 0) << "killed after " << allowed << " calls";
            rt.reset();
            EXPECT_FALSE(std::filesystem::exists(levelUpRecordPath(dir.string())));
            EXPECT_EQ(storedIn(dir).level, 2);
        }
        std::cout << "level-up" << (background ? " (saves behind the frames)" : "") << ": " << calls + 1
                  << " kills tried, " << lost << " states lost\n";
    }
}

// A full reset forgets a level-up record with the rest: the next start is a new player's.
TEST_F(LevelUpKill, AFullResetForgetsALevelUpCutShort) {
    start();
    const std::string record = levelUpRecordPath(dir.string());
    std::ofstream(record) << "Level=9\n";
    game().HARDRESET();
    rt.reset();
    EXPECT_FALSE(std::filesystem::exists(record));
    start();
    EXPECT_EQ(launchState().Level, 0);
}

// The settings rewrite after a bad line, killed at any system call: there is always a
// settings file, holding every good setting (with the bad line, or without it).
TEST(SettingsRewriteKill, AKillAtEverySystemCallLeavesASettingsFileWithEveryGoodLine) {
    constexpr const char* kDamaged = "Level=7\nidioma=1\nthis is not a setting\nghost=0\n";
    int calls = 0;
    {
        test::TempFolder tmp;
        test::KillingFileLayer counting(1 << 20);
        Settings settings(tmp.file("settings.txt", kDamaged));
        calls = counting.calls();
    }
    ASSERT_GE(calls, 8);  // the copy kept aside, its folder flushed, then the crash-safe write
    int lost = 0;
    for (int allowed = 0; allowed <= calls; ++allowed) {
        test::TempFolder tmp;
        const std::string path = tmp.file("settings.txt", kDamaged);
        {
            test::KillingFileLayer kill(allowed);
            Settings settings(path);
        }
        const FileRead read = readWholeFile(path, 1 << 16);
        const SettingsText text = parseSettingsText(
            std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
        const bool whole = read.status == FileRead::Status::Ok && text.values.size() == 3 &&
                           text.values.at("Level") == 7 && text.values.at("idioma") == 1 &&
                           text.values.at("ghost") == 0;
        if (!whole) ++lost;
        EXPECT_TRUE(whole) << "killed after " << allowed << " calls";
    }
    std::cout << "settings rewrite: " << calls + 1 << " kills tried, " << lost << " states lost\n";
}

}  // namespace
}  // namespace mw
