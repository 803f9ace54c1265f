#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/storage/save_writer.h"
#include "record/progress_file.h"
#include "replay/replay_reading.h"
#include "scenario/game_fixture.h"
#include "scenes/game_scenes.h"

namespace mw {
namespace {

// The window's game: saves are written behind the frames. The writer is held up by a write of
// its own that lets go a moment later from another thread, so a save asked for meanwhile is
// still waiting when the game moves on, unless something waits for it.
class BackgroundSave : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        backgroundSaves = true;
        start();
        rt->saves().flush();  // the new record's first save
    }
    void TearDown() override {
        if (release_.joinable()) release_.join();
        GameFixture::TearDown();
    }
    void holdUpTheWriter() {
        auto reached = std::make_shared<std::promise<void>>();
        auto open = std::make_shared<std::promise<void>>();
        rt->saves().write("held up", [reached, gate = open->get_future().share()] {
            reached->set_value();
            gate.wait();
            return FileResult::success();
        });
        reached->get_future().wait();
        release_ = std::thread([open] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            open->set_value();
        });
    }
    int coinsOnDisk() const {
        const ProgressRead read = readProgressFile((dir / "s.ave").string());
        return read.status == ProgressRead::Status::Record ? read.record.total_money : -1;
    }
    void takeACoin() {
        store().moneyAndStuff.addCoins(1);
        store().SaveMoneyAndStuff();
    }

    std::thread release_;
};

TEST_F(BackgroundSave, AFrameDoesNotWaitForTheSaveButASceneChangeDoes) {
    ASSERT_EQ(coinsOnDisk(), 0);
    holdUpTheWriter();
    takeACoin();
    frames(1);
    EXPECT_EQ(coinsOnDisk(), 0);  // still waiting behind the held-up write
    rt->loadScene(1);
    frames(1);
    EXPECT_EQ(coinsOnDisk(), 1);
}

TEST_F(BackgroundSave, TheLastSaveIsOnDiskWhenTheGameEnds) {
    holdUpTheWriter();
    takeACoin();
    takeACoin();
    rt.reset();
    EXPECT_EQ(coinsOnDisk(), 2);
}

TEST_F(BackgroundSave, AnEraseAfterASaveLeavesNoFile) {
    holdUpTheWriter();
    takeACoin();
    store().DeleteMoneyAndStuff();
    rt->saves().flush();
    EXPECT_FALSE(std::filesystem::exists(dir / "s.ave"));
}

TEST_F(BackgroundSave, TheBestRunIsReadAsLastSavedAndAnEraseAfterItLeavesNoFile) {
    BestRunFile best(dir.string(), &rt->saves());
    Replay run;
    run.seed = 77;
    run.gameVersion = gameVersion();
    holdUpTheWriter();
    int kept = 0;
    best.save(run, [&kept] { ++kept; });
    const std::optional<Replay> read = best.load();  // waits for the save
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->seed, 77u);
    EXPECT_EQ(kept, 1);

    release_.join();
    holdUpTheWriter();
    best.save(run);
    best.remove();
    rt->saves().flush();
    EXPECT_FALSE(std::filesystem::exists(dir / "best.replay"));
}

}  // namespace
}  // namespace mw
