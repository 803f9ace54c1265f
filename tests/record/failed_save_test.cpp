/*
 * Drives a running game into saves that fail and into a save file it cannot read, and checks what
 * the player keeps. One test caps the size of files the process may write, collects a coin, then
 * lifts the cap and collects again; the other plants a bad s.ave before start(). Both look at the
 * record in memory and at what readProgressFile finds on disk.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/device/log.h"
#include "record/progress_file.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

using FailedSave = GameFixture;

// A file size limit makes every save fail at its first write, as a full disk would (root ignores
// file permissions, the limit it does not).
TEST_F(FailedSave, TheGameGoesOnWithItsRecordAndTheNextGoodSaveCatchesUp) {
    start();
    struct rlimit unlimited {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, the write
    // returns an error instead.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = unlimited;
    // Only the soft limit drops, so the process may raise it again later without privileges.
    tiny.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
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

    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &unlimited), 0);
    std::signal(SIGXFSZ, oldSignal);
    // Nothing of the failed saves is left beside the file.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    // The coin whose save failed still counts in memory, so this one takes the file straight from
    // 0 to 2.
    coin.setActive(true);
    character().onTriggerBegin(coin);
    onDisk = readProgressFile((dir / "s.ave").string());
    ASSERT_EQ(onDisk.status, ProgressRead::Status::Record);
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
    // The new record is already on disk when start() returns.
    EXPECT_EQ(readProgressFile((dir / "s.ave").string()).status, ProgressRead::Status::Record);
}

}  // namespace
}  // namespace mw
