/*
 * Puts an obstacle in the save folder, a directory in one test and an unreadable save in the
 * other, and plays on the real fixture. What the store holds in memory is then compared with what
 * readProgressFile finds on disk. The order matters: the directory goes in after start(), so a
 * good file already exists, while the damaged file must be there before start() reads it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/device/log.h"
#include "progress/progress_file.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

using FailedSave = GameFixture;

// A folder where the temporary file must go makes every save fail at the file layer (root
// ignores file permissions, a folder in the way does not).
TEST_F(FailedSave, TheGameGoesOnWithItsRecordAndTheNextGoodSaveCatchesUp) {
    start();
    const std::filesystem::path blocker = dir / "s.ave.tmp";
    std::filesystem::create_directories(blocker);
    SceneObject& coin = *world().prefabCoin;
    {
        LogCapture log;
        coin.setActive(true);
        character().onTriggerBegin(coin);
        frames(30);
        bool warned = false;
        for (const auto& l : log.lines()) warned |= l.level == LogLevel::Warning;
        EXPECT_TRUE(warned);
    }
    EXPECT_EQ(store().moneyAndStuff.total_money, 1);
    ProgressRead onDisk = readProgressFile((dir / "s.ave").string());
    ASSERT_EQ(onDisk.status, ProgressRead::Status::Record);
    EXPECT_EQ(onDisk.record.total_money, 0);  // the old file, whole

    std::filesystem::remove_all(blocker);
    coin.setActive(true);
    character().onTriggerBegin(coin);
    onDisk = readProgressFile((dir / "s.ave").string());
    ASSERT_EQ(onDisk.status, ProgressRead::Status::Record);
    // One coin from the failed save, still held in memory, plus this one: a save writes the whole
    // record, so nothing has to be replayed.
    EXPECT_EQ(onDisk.record.total_money, 2);
}

TEST_F(FailedSave, ADamagedFileIsKeptAsideAndANewRecordStarts) {
    std::filesystem::create_directories(dir);
    {
        std::FILE* f = std::fopen((dir / "s.ave").c_str(), "wb");
        std::fputs("not a progress file", f);
        std::fclose(f);
    }
    LogCapture log;
    start();
    EXPECT_EQ(store().moneyAndStuff.total_money, 0);
    EXPECT_TRUE(store().moneyAndStuff.skines.contains(0));
    EXPECT_TRUE(std::filesystem::exists(dir / "s.ave.damaged"));
    // By the end of start() a readable record is already back under the original name.
    EXPECT_EQ(readProgressFile((dir / "s.ave").string()).status, ProgressRead::Status::Record);
}

}  // namespace
}  // namespace mw
