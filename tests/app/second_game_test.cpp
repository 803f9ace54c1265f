#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/script.h"
#include "app/session.h"
#include "game/game_launch.h"
#include "platform/device/log.h"
#include "platform/storage/data_folder_lock.h"
#include "record/progress_file.h"
#include "skins/skin_controller.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

// A second game started in a window while another holds the data folder asks the player: Quit
// ends it with the reason, Play without saving plays the stored record and never writes a file.
TEST(SecondGame, AWindowAsksAndThenQuitsOrPlaysWithoutSaving) {
    for (const bool playAnyway : {false, true}) {
        SCOPED_TRACE(playAnyway ? "play without saving" : "quit");
        test::TempFolder tmp;
        MoneyAndStuff record = MoneyAndStuff::makeNew();
        record.total_money = 137;
        ASSERT_TRUE(writeProgressFile(tmp.file("s.ave"), record).ok());
        const std::string settings = tmp.file("settings.txt", "new_tutorial=1\nLevel=3\n");
        const std::vector<uint8_t> savedBytes = test::fileBytes(tmp.file("s.ave"));
        // The other game's save in flight, as far as this one can tell: not its to clear away.
        tmp.file("s.ave.tmp-4242-0-1f-0", "cut");
        const DataFolderLock first(tmp.path());
        ASSERT_TRUE(first.held()) << first.error();

        CommandLine window;
        window.dataDir = tmp.path();
        window.seed = 11;
        window.seedGiven = true;
        std::vector<std::string> asked;
        const Session::AskToPlayWithoutSaving ask = [&](const std::string& message) {
            asked.push_back(message);
            return playAnyway;
        };
        std::ostringstream out, err;
        int code = 0;
        LogCapture log;
        std::unique_ptr<Session> second = Session::open(window, std::nullopt, out, err, code, ask);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("another Moonward is using the data folder"), std::string::npos) << asked[0];
        if (!playAnyway) {
            EXPECT_FALSE(second);
            EXPECT_EQ(code, 1);
            EXPECT_NE(err.str().find("another Moonward is using the data folder"), std::string::npos)
                << err.str();
            continue;
        }
        ASSERT_TRUE(second) << err.str();
        second->runtime().input().setScreenSize(1080, 1920);
        second->loadFirstScene();
        // The bot climbs and gains experience; then coins come in, as a pickup brings them.
        second->driver().run(parseScript("state\nautoplay on\nseconds 30\nstate\n").commands);
        EXPECT_NE(err.str().find("\"total_money\":137"), std::string::npos) << err.str();
        ASSERT_TRUE(gameLaunch(second->runtime()).live.skinController);
        gameLaunch(second->runtime()).live.skinController->moneyAndStuff.addCoins(15);
        gameLaunch(second->runtime()).live.skinController->SaveMoneyAndStuff();
        const bool refusedASave = std::any_of(log.lines().begin(), log.lines().end(), [](const auto& line) {
            return line.level == LogLevel::Warning && line.text.starts_with("Progress is not saved");
        });
        EXPECT_TRUE(refusedASave);
        second.reset();
        EXPECT_EQ(test::fileBytes(tmp.file("s.ave")), savedBytes);
        EXPECT_EQ(test::fileBytes(settings), test::bytesOf("new_tutorial=1\nLevel=3\n"));
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"moonward.lock", "s.ave", "s.ave.tmp-4242-0-1f-0",
                                                   "settings.txt"}));
    }
}

}  // namespace
}  // namespace mw
