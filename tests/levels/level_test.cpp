/*
 * Tests how experience is measured against the level table, what a level-up changes and saves, and
 * what the sign board shows for it. The tests of the table and of the sign texts work on plain
 * data; the level-up tests start a game, set the experience by hand and run frames, because the
 * level rises in a frame and not when the experience is written. The level is kept in the settings
 * and the experience in the progress file, s.ave. A test that starts more than once calls
 * rt.reset() in between, so that the next start has to read what was saved.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "levels/carteles.h"
#include "levels/level_table.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "record/progress_file.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

// Every row and column of the level table, written as the table is read: level, experience to
// leave it, and the bounce, super jumper, power jump and height multipliers (the nearest float).
TEST(LevelTable, EveryRowAndColumnReadsAsTheTable) {
    const char* const rows[] = {
        "| 0 | 500 | 1 | 1 | 1 | 1 |",
        "| 1 | 800 | 1.1 | 1 | 1 | 1 |",
        "| 2 | 1200 | 1.1 | 1.1 | 1 | 1 |",
        "| 3 | 2500 | 1.1 | 1.1 | 1 | 2 |",
        "| 4 | 2900 | 1.1 | 1.2 | 1 | 2 |",
        "| 5 | 3200 | 1.2 | 1.2 | 1 | 2 |",
        "| 6 | 6000 | 1.2 | 1.2 | 1 | 3 |",
        "| 7 | 6500 | 1.3 | 1.2 | 1 | 3 |",
        "| 8 | 7000 | 1.3 | 1.4 | 1 | 3 |",
        "| 9 | 15000 | 1.3 | 1.4 | 1 | 4 |",
        "| 10 | 16000 | 1.35 | 1.4 | 1 | 4 |",
        "| 11 | 18000 | 1.4 | 1.4 | 1 | 4 |",
        "| 12 | 19000 | 1.4 | 1.5 | 1 | 4 |",
        "| 13 | 30000 | 1.4 | 1.5 | 1 | 8 |",
        "| 14 | 42000 | 1.4 | 1.5 | 1 | 12 |",
        "| 15 | 45000 | 1.45 | 1.5 | 1 | 12 |",
        "| 16 | 49000 | 1.45 | 1.7 | 1.3 | 12 |",
        "| 17 | 52000 | 1.45 | 1.7 | 1.3 | 12 |",
        "| 18 | 80000 | 1.45 | 1.7 | 1.3 | 18 |",
        "| 19 | 85000 | 1.48 | 1.7 | 1.3 | 18 |",
        "| 20 | 120000 | 1.48 | 1.7 | 1.3 | 24 |",
        "| 21 | 200000 | 1.48 | 1.7 | 1.3 | 30 |",
        "| 22 | 250000 | 1.48 | 1.9 | 1.3 | 30 |",
        "| 23 | 300000 | 1.48 | 1.9 | 1.3 | 35 |",
        "| 24 | 350000 | 1.51 | 1.9 | 1.3 | 35 |",
        "| 25 | 450000 | 1.51 | 2 | 1.3 | 35 |",
        "| 26 | 800000 | 1.51 | 2 | 1.3 | 40 |",
        "| 27 | 900000 | 1.51 | 2 | 1.3 | 50 |",
        "| 28 | 980000 | 1.51 | 2.2 | 1.3 | 100 |",
        "| 29 | 1080000 | 1.55 | 2.2 | 1.3 | 100 |",
        "| 30 | 1500000 | 1.55 | 2.2 | 1.3 | 150 |",
        "| 31 | 1800000 | 1.55 | 2.2 | 1.4 | 150 |",
        "| 32 | 2000000 | 1.55 | 2.2 | 1.4 | 200 |",
        "| 33 | 2200000 | 1.55 | 2.2 | 1.4 | 500 |",
        "| 34 | 2500000 | 1.7 | 2.2 | 1.4 | 500 |",
        "| 35 | 2800000 | 1.7 | 2.4 | 1.4 | 500 |",
        "| 36 | 3000000 | 1.7 | 2.4 | 1.4 | 800 |",
        "| 37 | 3500000 | 1.75 | 2.4 | 1.4 | 800 |",
        "| 38 | 3800000 | 1.75 | 2.4 | 1.4 | 1000 |",
        "| 39 | 6500000 | 1.75 | 2.4 | 1.4 | 1500 |",
        "| 40 | 6600000 | 1.85 | 2.4 | 1.4 | 1500 |",
        "| 41 | 6700000 | 1.85 | 2.4 | 1.4 | 1600 |",
        "| 42 | 6800000 | 1.85 | 2.5 | 1.4 | 1600 |",
        "| 43 | 7200000 | 1.85 | 2.5 | 1.4 | 2000 |",
        "| 44 | 7300000 | 1.85 | 2.5 | 1.6 | 2000 |",
        "| 45 | 8000000 | 1.85 | 2.5 | 1.6 | 5000 |",
        "| 46 | 9000000 | 1.9 | 2.5 | 1.6 | 5000 |",
        "| 47 | 10000000 | 1.9 | 2.5 | 1.6 | 10000 |",
        "| 48 | 11000000 | 2 | 2.5 | 1.6 | 10000 |",
        "| 49 | 12000000 | 2 | 2.5 | 1.6 | 25000 |",
        "| 50 | 15000000 | 2 | 2.6 | 1.6 | 25000 |",
        "| 51 | 20000000 | 2 | 2.6 | 1.6 | 50000 |",
        "| 52 | 99999999 | 2 | 2.6 | 1.6 | 75000 |",
    };
    // Stops the test on a different row count, before any row is looked up.
    ASSERT_EQ(std::size(rows), kLevelTable.size());
    for (const char* row : rows) {
        // Cells are split at spaces, so each bar is a token of its own, read into bar and
        // overwritten. Row 3 gives level 3, points 2500, jump 1.1, superJump 1.1, dynamite 1 and
        // sum 2.
        std::istringstream cells(row);
        std::string bar, level, points, jump, superJump, dynamite, sum;
        cells >> bar >> level >> bar >> points >> bar >> jump >> bar >> superJump >> bar >> dynamite >> bar >>
            sum;
        SCOPED_TRACE(row);
        const LevelRow& t = levelRow(std::stoi(level));
        // Compares addresses: levelRow must give the table's own row, at the index equal to the
        // level, and not a copy.
        EXPECT_EQ(&t, &kLevelTable[static_cast<std::size_t>(std::stoi(level))]);
        EXPECT_EQ(t.points, std::stoll(points));
        // 1.1 has no exact float. strtof rounds the text to the nearest one, so exact equality
        // holds, which it would not against the double 1.1.
        EXPECT_EQ(t.jump, std::strtof(jump.c_str(), nullptr));
        EXPECT_EQ(t.superJump, std::strtof(superJump.c_str(), nullptr));
        EXPECT_EQ(t.dynamite, std::strtof(dynamite.c_str(), nullptr));
        EXPECT_EQ(t.sum, std::strtof(sum.c_str(), nullptr));
    }
    EXPECT_EQ(kLevelTable.size(), 53u);
    // Thresholds must rise strictly from row to row; two equal neighbours fail too.
    for (std::size_t i = 1; i < kLevelTable.size(); ++i)
        EXPECT_GT(kLevelTable[i].points, kLevelTable[i - 1].points);
    // A level outside the table gets the nearest end: -4 reads row 0 and 60 reads row 52.
    EXPECT_EQ(&levelRow(-4), &kLevelTable[0]);
    EXPECT_EQ(&levelRow(60), &kLevelTable[52]);
}

using LevelUp = GameFixture;

TEST_F(LevelUp, AStoredLevelIsBroughtIntoTheTable) {
    // Pairs of the level stored and the level the game then holds: too high becomes 52, negative
    // becomes 0, and levels inside the table, its last one included, stay as they are.
    const std::pair<int, int> cases[] = {{60, 52}, {52, 52}, {7, 7}, {-3, 0}};
    for (auto [stored, loaded] : cases) {
        start(1, [stored](Settings& s) { s.set("Level", stored); });
        EXPECT_EQ(launchState().Level, loaded) << stored;
        rt.reset();
    }
    start();
    EXPECT_EQ(launchState().Level, 0);
}

TEST_F(LevelUp, ExperienceAtTheThresholdRaisesOneLevelAndIsNotCarriedOver) {
    start();
    // Level 0 asks for 500. The 500 left over is dropped, so level 1 starts again from nothing
    // towards its 800.
    store().moneyAndStuff.exp = 1000;  // twice the first threshold
    frames(1);
    EXPECT_EQ(launchState().Level, 1);
    EXPECT_EQ(store().moneyAndStuff.exp, 0);
    EXPECT_EQ(rt->settings().get("Level"), 1);
    ASSERT_EQ(parts().carteles->carteles.size(), 1u);
    // A level-up appends the sign of the level just left: sign 0 for 0 to 1, then sign 1 for 1 to
    // 2.
    EXPECT_EQ(parts().carteles->carteles[0].nrMessage, 0);
    // The next improvement, in contrast, is pictured by the sign of the level now held, 1, since
    // that sign tells what leaving it earns.
    EXPECT_EQ(game().nextImprove->getComponent<Image>()->sprite,
              parts().carteles->allCartelsToShow[1].sprite);
    // Reaching the threshold is enough; it need not be passed.
    store().moneyAndStuff.exp = 800;  // exactly the second threshold
    frames(1);
    EXPECT_EQ(launchState().Level, 2);
    ASSERT_EQ(parts().carteles->carteles.size(), 2u);
    EXPECT_EQ(parts().carteles->carteles[1].nrMessage, 1);
    // Saved with the record: a new process reads the level and the emptied experience back.
    rt.reset();
    start();
    EXPECT_EQ(launchState().Level, 2);
    EXPECT_EQ(store().moneyAndStuff.exp, 0);
}

TEST_F(LevelUp, TheLastLevelNeverLevelsUp) {
    // Level 51 asks for 20000000, so the experience set below just pays for the step to 52.
    start(1, [](Settings& s) { s.set("Level", 51); });
    store().moneyAndStuff.exp = 20000000;
    frames(1);
    EXPECT_EQ(launchState().Level, 52);
    // Far above the last row's 99999999, yet there is no row 53 to go to, so the level stays
    // through several frames.
    store().moneyAndStuff.exp = 1e12;
    frames(3);
    EXPECT_EQ(launchState().Level, 52);
    // The label shows the experience in full digits over the current level's threshold, neither
    // capped nor in exponent form.
    EXPECT_EQ(game().nextUpgrade->text, "1000000000000/99999999");
}

using SignBoard = GameFixture;

TEST_F(SignBoard, ShowsPendingSignsOldestFirstThenHides) {
    start();
    Carteles& board = *parts().carteles;
    SceneObject& message = *board.message;
    Text& label = *message.findChild("Text")->getComponent<Text>();
    Image& picture = *message.findChild("image")->getComponent<Image>();
    // Replaces the waiting list. Each ShowMessages call shows the sign at its front, so three
    // calls show 3, 4 and 52, and the fourth finds nothing and hides the board.
    board.carteles = {board.allCartelsToShow[3], board.allCartelsToShow[4], board.allCartelsToShow[52]};
    for (int expected : {3, 4, 52}) {
        board.ShowMessages();
        EXPECT_TRUE(message.activeSelf());
        // The sign's number is the index of its text in the message list of the current language,
        // English here.
        EXPECT_EQ(label.text, board.mensajesIngles[static_cast<std::size_t>(expected)]);
        EXPECT_EQ(picture.sprite, board.allCartelsToShow[static_cast<std::size_t>(expected)].sprite);
    }
    board.ShowMessages();
    EXPECT_FALSE(message.activeSelf());

    // Spanish, and a language the board does not know keeps the label's text.
    launchState().idioma = Idiomas::es;
    // Two signs, one for each of the calls below: the first is shown in Spanish, the second under
    // the unknown language.
    board.carteles = {board.allCartelsToShow[0], board.allCartelsToShow[1]};
    board.ShowMessages();
    EXPECT_EQ(label.text, board.mensajesEspanol[0]);
    launchState().idioma = static_cast<Idiomas>(7);
    board.ShowMessages();
    EXPECT_EQ(label.text, board.mensajesEspanol[0]);
    // The second sign was still taken: its picture is up although the text above is the first
    // sign's.
    EXPECT_EQ(picture.sprite, board.allCartelsToShow[1].sprite);
}

TEST(LevelSigns, EachNamesWhatLeavingTheLevelEarns) {
    Runtime rt;
    Carteles board;
    // Fills a bare Carteles, with no scene loaded.
    buildLevelSigns(board);
    ASSERT_EQ(board.allCartelsToShow.size(), 53u);
    ASSERT_EQ(board.mensajesIngles.size(), 54u);  // and the moon's, last
    ASSERT_EQ(board.mensajesEspanol.size(), 54u);
    // Text i describes the step from row i to row i + 1 of the level table, so text 15 covers the
    // power jump going from 1 in row 15 to 1.3 in row 16.
    EXPECT_NE(board.mensajesIngles[0].find("Stronger jumpers x1.1"), std::string::npos);   // 1 -> 1.1
    EXPECT_NE(board.mensajesIngles[1].find("Stronger super jumpers"), std::string::npos);  // 1 -> 1.1
    EXPECT_NE(board.mensajesIngles[2].find("More points"), std::string::npos);             // 1 -> 2
    EXPECT_NE(board.mensajesIngles[15].find("power jump"), std::string::npos);             // 1 -> 1.3
    EXPECT_NE(board.mensajesEspanol[0].find("Saltadores"), std::string::npos);
    // A sign's number must equal its position, because the same number picks its text in both
    // languages.
    for (std::size_t i = 0; i < 53; ++i) EXPECT_EQ(board.allCartelsToShow[i].nrMessage, static_cast<int>(i));
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

// A settings file the game cannot read leaves the level unknown: no level-up runs against it, and
// the experience is kept and saved (never emptied) until a start that can read the level.
TEST_F(LevelUp, AnUnreadableSettingsFileNeverCostsTheExperience) {
    const std::string settings = (dir / "settings.txt").string();
    const std::string elsewhere = (dir / "elsewhere.txt").string();
    // Each entry puts something at the settings path that must be refused. The long file is 9 +
    // 70000 bytes, over the 65536 of 64 KiB.
    const std::vector<std::pair<const char*, std::function<void()>>> kinds = {
        {"a link", [&] { std::filesystem::create_symlink(elsewhere, settings); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(settings.c_str(), 0644), 0); }},
        {"a folder", [&] { std::filesystem::create_directory(settings); }},
        {"over 64 KiB", [&] { std::ofstream(settings) << "Level=10\n"
                                                      << std::string(70000, '#'); }},
        {"no permission",
         [&] {
             // Written before the permissions go, since afterwards it could not be opened for
             // writing.
             std::ofstream(settings) << "Level=10\n";
             std::filesystem::permissions(settings, std::filesystem::perms::none);
         }},
    };
    int tried = 0;
    for (const auto& [kind, make] : kinds) {
        if (std::string(kind) == "no permission" && ::geteuid() == 0) continue;  // root reads it anyway
        // Each kind begins with an empty folder, so neither the obstacle nor the saves of the one
        // before remain.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(elsewhere) << "Level=10\n";
        MoneyAndStuff record = MoneyAndStuff::makeNew();
        // Enough to leave any level up to 8. If the unreadable level were taken as 0, the first
        // frame would level up and empty it.
        record.exp = 12000;
        record.total_money = 30;
        ASSERT_TRUE(writeProgressFile((dir / "s.ave").string(), record).ok());
        make();
        start();
        frames(10);
        ++tried;
        EXPECT_EQ(store().moneyAndStuff.exp, 12000) << kind;
        store().moneyAndStuff.exp += 5;  // a coin's climb, saved with the coin
        store().SaveMoneyAndStuff();
        rt.reset();
        // Read straight from the file once the game is gone: 12000 + 5 with the 30 coins
        // untouched.
        const ProgressRead saved = readProgressFile((dir / "s.ave").string());
        ASSERT_EQ(saved.status, ProgressRead::Status::Record) << kind;
        EXPECT_EQ(saved.record.exp, 12005) << kind;
        EXPECT_EQ(saved.record.total_money, 30) << kind;
        // symlink_status looks at the entry itself without following a link, so this asks whether
        // the game left in place what it could not read.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(settings))) << kind;
        // Readable again: the level-ups earned happen now, from the level it had.
        std::filesystem::remove_all(settings);
        // remove_all takes away a folder, a pipe or a file alike, and of a link the link itself
        // and not its target, so this writes a new plain file.
        std::ofstream(settings) << "Level=8\n";
        start();
        // 12005 passes level 8's 7000 once. The experience is then 0 and level 9 asks for 15000,
        // so the further frames raise nothing more.
        frames(3);
        EXPECT_EQ(launchState().Level, 9) << kind;  // 7000 pays for level 8
        EXPECT_EQ(store().moneyAndStuff.exp, 0) << kind;
        rt.reset();
    }
    // Five kinds, of which root skips one.
    EXPECT_GE(tried, 4);
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

// Negative experience (a hand-edited backup) reads as none: the coins and skins stay, and the
// level rises again with play.
TEST_F(LevelUp, NegativeExperienceIsReadAsNoneKeepingTheRest) {
    MoneyAndStuff record = MoneyAndStuff::makeNew();
    // Near the lowest value a double can hold. Were it kept, adding 500 would not change it at all
    // and the level could never rise.
    record.exp = -1e308;
    record.total_money = 40;
    record.skines.add(5);
    ASSERT_TRUE(writeProgressFile((dir / "s.ave").string(), record).ok());
    start();
    EXPECT_EQ(store().moneyAndStuff.exp, 0);
    EXPECT_EQ(store().moneyAndStuff.total_money, 40);
    EXPECT_TRUE(store().moneyAndStuff.skines.contains(5));
    // From 0 this is exactly the first threshold.
    store().moneyAndStuff.exp += 500;
    frames(1);
    EXPECT_EQ(launchState().Level, 1);
}

}  // namespace
}  // namespace mw
