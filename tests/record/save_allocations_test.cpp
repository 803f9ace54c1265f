// Every heap allocation of this test program is counted, on every thread (the save writer's
// too): the replacement of the global operator new lives in this one file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "counted_allocations.h"
#include "game/high_score_board.h"
#include "game/settings_keys.h"
#include "levels/level_up_record.h"
#include "platform/storage/atomic_file.h"
#include "record/high_scores.h"
#include "record/progress_file.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

std::string fileText(const std::filesystem::path& path) {
    const FileRead read = readWholeFile(path.string(), 1 << 16);
    return {read.bytes.begin(), read.bytes.end()};
}

// The window's game, whose saves are written behind the frames: once a file has been saved a
// couple of times, saving it again allocates nothing, neither where the game asks for it nor
// on the writer's thread as the bytes go to the disk.
class SaveAllocations : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        backgroundSaves = true;
        start();
        rt->saves().flush();
    }
    // The allocations of a save and of its write, done and reported.
    template <class Save>
    long long allocationsOf(const Save& save) {
        const long long before = bench::allocations();
        save();
        rt->saves().flush();
        return bench::allocations() - before;
    }
    ProgressRead progressOnDisk() const { return readProgressFile((dir / "s.ave").string()); }
};

TEST_F(SaveAllocations, ACoinALevelUpASettingAndARunsEndSaveWithoutAllocating) {
    struct Case {
        const char* what;
        std::function<void(int)> save;    // the round's save
        std::function<bool(int)> onDisk;  // that save's contents are on disk
    };
    const Case cases[] = {
        {"a coin",
         [&](int) {
             store().moneyAndStuff.addCoins(1);
             store().SaveMoneyAndStuff();
         },
         [&](int) { return progressOnDisk().record.total_money == store().moneyAndStuff.total_money; }},
        {"a level-up",
         [&](int round) {
             store().moneyAndStuff.exp = 0;
             saveLevelUp(*rt, store(), round + 1);
         },
         [&](int round) {
             return fileText(dir / "settings.txt").find("Level=" + std::to_string(round + 1) + "\n") !=
                        std::string::npos &&
                    !std::filesystem::exists(dir / "levelup.txt") && progressOnDisk().record.exp == 0;
         }},
        {"a changed setting", [&](int round) { setting::zelk_score.write(rt->settings(), 100 + round); },
         [&](int round) {
             return fileText(dir / "settings.txt").find("zelk_score=" + std::to_string(100 + round)) !=
                    std::string::npos;
         }},
        {"a run in the high scores",
         [&](int round) { game().highScoreBoard->RecordRun(50 + round, 1, false); },
         [&](int round) {
             return fileText(dir / "highscores.txt").find("\n" + std::to_string(50 + round) + " 1 ") !=
                    std::string::npos;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first saves of a file may grow what the writer keeps for it.
        for (int round = 0; round < 2; ++round) (void)allocationsOf([&] { c.save(round); });
        for (int round = 2; round < 4; ++round) {
            EXPECT_EQ(allocationsOf([&] { c.save(round); }), 0) << "round " << round;
            EXPECT_TRUE(c.onDisk(round)) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace mw
