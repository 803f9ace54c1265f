/*
 * Checks levelling from the table of thresholds up to the signs that announce each level.
 * Experience is put straight into the store, and a frame lets the game compare it with the current
 * level's row, raise the level, empty the experience and queue a sign on the board. The level is
 * kept in the settings and the experience in the progress file, so several tests end the runtime
 * and start again to see how the two are read back together. ImprovementsSystem::Level and
 * GameManager::idioma are static and outlive a runtime.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/progress_file.h"
#include "progression/carteles.h"
#include "progression/level_table.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

// The values are compared exactly, so a changed digit in a sampled row fails here. Levels outside
// 0 to 52 get the nearest end row; comparing addresses shows that it is the table's own row and
// not a copy.
TEST(LevelTable, RowsThatMatter) {
    struct Row {
        int level;
        std::int64_t points;
        float jump, superJump, dynamite, sum;
    };
    const Row rows[] = {
        {0, 500, 1, 1, 1, 1},
        {1, 800, 1.1f, 1, 1, 1},
        {13, 30000, 1.4f, 1.5f, 1, 8},
        {28, 980000, 1.51f, 2.2f, 1.3f, 100},
        {51, 20000000, 2, 2.6f, 1.6f, 50000},
        {52, 99999999, 2, 2.6f, 1.6f, 75000},
    };
    for (const Row& r : rows) {
        const LevelRow& t = levelRow(r.level);
        EXPECT_EQ(t.points, r.points) << r.level;
        EXPECT_EQ(t.jump, r.jump) << r.level;
        EXPECT_EQ(t.superJump, r.superJump) << r.level;
        EXPECT_EQ(t.dynamite, r.dynamite) << r.level;
        EXPECT_EQ(t.sum, r.sum) << r.level;
    }
    EXPECT_EQ(kLevelTable.size(), 53u);
    // Thresholds must strictly rise from row to row, or a later level would cost no more than the
    // one before it.
    for (std::size_t i = 1; i < kLevelTable.size(); ++i)
        EXPECT_GT(kLevelTable[i].points, kLevelTable[i - 1].points);
    EXPECT_EQ(&levelRow(-4), &kLevelTable[0]);
    EXPECT_EQ(&levelRow(60), &kLevelTable[52]);
}

using LevelUp = GameFixture;

TEST_F(LevelUp, AStoredLevelIsBroughtIntoTheTable) {
    const std::pair<int, int> cases[] = {{60, 52}, {52, 52}, {7, 7}, {-3, 0}};
    for (auto [stored, loaded] : cases) {
        // The callback stores the level in the settings before the game reads them, so the limits
        // are applied on loading: 60 comes down to 52 and -3 up to 0.
        start(1, [stored](Settings& s) { s.set("Level", stored); });
        EXPECT_EQ(ImprovementsSystem::Level, loaded) << stored;
        rt.reset();
    }
    start();
    EXPECT_EQ(ImprovementsSystem::Level, 0);
}

// Level 0 asks for 500 and level 1 for 800. With 1000 the surplus 500 is dropped, and with exactly
// 800 the level still rises, so the comparison includes the threshold itself.
TEST_F(LevelUp, ExperienceAtTheThresholdRaisesOneLevelAndIsNotCarriedOver) {
    start();
    store().moneyAndStuff.exp = 1000;  // twice the first threshold
    frames(1);
    EXPECT_EQ(ImprovementsSystem::Level, 1);
    EXPECT_EQ(store().moneyAndStuff.exp, 0);
    EXPECT_EQ(rt->settings().get("Level"), 1);
    // The queued sign carries the number of the level just left (0), while the picture for the
    // next improvement already belongs to the level reached (1).
    ASSERT_EQ(parts().carteles->carteles.size(), 1u);
    EXPECT_EQ(parts().carteles->carteles[0].nrMessage, 0);
    EXPECT_EQ(game().nextImprove->getComponent<Image>()->sprite,
              parts().carteles->allCartelsToShow[1].sprite);
    store().moneyAndStuff.exp = 800;  // exactly the second threshold
    frames(1);
    EXPECT_EQ(ImprovementsSystem::Level, 2);
    ASSERT_EQ(parts().carteles->carteles.size(), 2u);
    EXPECT_EQ(parts().carteles->carteles[1].nrMessage, 1);
    // Saved with the record: a new process reads the level and the emptied experience back.
    rt.reset();
    // The static level survives the reset, so it is cleared here; the 2 below can then come from
    // nowhere but the disk.
    ImprovementsSystem::Level = 0;
    start();
    EXPECT_EQ(ImprovementsSystem::Level, 2);
    EXPECT_EQ(store().moneyAndStuff.exp, 0);
}

// Row 52 has a threshold, 99999999, but no row follows it, so experience far above it changes
// nothing. It is not emptied either, and the label prints it in full digits, without an exponent.
TEST_F(LevelUp, TheLastLevelNeverLevelsUp) {
    start(1, [](Settings& s) { s.set("Level", 51); });
    store().moneyAndStuff.exp = 20000000;
    frames(1);
    EXPECT_EQ(ImprovementsSystem::Level, 52);
    store().moneyAndStuff.exp = 1e12;
    frames(3);
    EXPECT_EQ(ImprovementsSystem::Level, 52);
    EXPECT_EQ(game().nextUpgrade->text, "1000000000000/99999999");
}

using SignBoard = GameFixture;

TEST_F(SignBoard, ShowsPendingSignsOldestFirstThenHides) {
    start();
    Carteles& board = *parts().carteles;
    SceneObject& message = *board.message;
    Text& label = *message.findChild("Text")->getComponent<Text>();
    Image& picture = *message.findChild("image")->getComponent<Image>();
    // Each ShowMessages() call shows one sign from the front of this list. Three signs therefore
    // take three calls, and the fourth finds the list empty and hides the message.
    board.carteles = {board.allCartelsToShow[3], board.allCartelsToShow[4], board.allCartelsToShow[52]};
    for (int expected : {3, 4, 52}) {
        board.ShowMessages();
        EXPECT_TRUE(message.activeSelf());
        EXPECT_EQ(label.text, board.mensajesIngles[static_cast<std::size_t>(expected)]);
        EXPECT_EQ(picture.sprite, board.allCartelsToShow[static_cast<std::size_t>(expected)].sprite);
    }
    board.ShowMessages();
    EXPECT_FALSE(message.activeSelf());

    // Spanish, and a language the board does not know keeps the label's text.
    GameManager::idioma = Idiomas::es;
    // Two signs are queued so that the second meets the unknown language: its picture is shown,
    // but the label still reads the first sign's Spanish text.
    board.carteles = {board.allCartelsToShow[0], board.allCartelsToShow[1]};
    board.ShowMessages();
    EXPECT_EQ(label.text, board.mensajesEspanol[0]);
    GameManager::idioma = static_cast<Idiomas>(7);
    board.ShowMessages();
    EXPECT_EQ(label.text, board.mensajesEspanol[0]);
    EXPECT_EQ(picture.sprite, board.allCartelsToShow[1].sprite);
}

// Sign i describes the step from row i to row i + 1, as the values beside the checks show. The
// message lists are one longer than the signs.
TEST(LevelSigns, EachNamesWhatLeavingTheLevelEarns) {
    Runtime rt;
    Carteles board;
    buildLevelSigns(board);
    ASSERT_EQ(board.allCartelsToShow.size(), 53u);
    ASSERT_EQ(board.mensajesIngles.size(), 54u);  // and the moon's, last
    ASSERT_EQ(board.mensajesEspanol.size(), 54u);
    EXPECT_NE(board.mensajesIngles[0].find("Stronger jumpers x1.1"), std::string::npos);   // 1 -> 1.1
    EXPECT_NE(board.mensajesIngles[1].find("Stronger super jumpers"), std::string::npos);  // 1 -> 1.1
    EXPECT_NE(board.mensajesIngles[2].find("More points"), std::string::npos);             // 1 -> 2
    EXPECT_NE(board.mensajesIngles[15].find("power jump"), std::string::npos);             // 1 -> 1.3
    EXPECT_NE(board.mensajesEspanol[0].find("Saltadores"), std::string::npos);
    // A sign's number doubles as its index into the message lists, so it has to match its
    // position.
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
    // Each entry puts something unreadable at the settings path. The link's target, the oversized
    // file and the forbidden one do contain Level=10, so a level taken from them would show up as
    // a level-up or lost experience.
    const std::vector<std::pair<const char*, std::function<void()>>> kinds = {
        {"a link", [&] { std::filesystem::create_symlink(elsewhere, settings); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(settings.c_str(), 0644), 0); }},
        {"a folder", [&] { std::filesystem::create_directory(settings); }},
        {"over 64 KiB", [&] { std::ofstream(settings) << "Level=10\n"
                                                      << std::string(70000, '#'); }},
        {"no permission",
         [&] {
             std::ofstream(settings) << "Level=10\n";
             std::filesystem::permissions(settings, std::filesystem::perms::none);
         }},
    };
    int tried = 0;
    for (const auto& [kind, make] : kinds) {
        if (std::string(kind) == "no permission" && ::geteuid() == 0) continue;  // root reads it anyway
        // Starting from an empty folder keeps one kind from blocking the next; mkfifo, for one,
        // fails if the path already exists.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(elsewhere) << "Level=10\n";
        MoneyAndStuff record = MoneyAndStuff::makeNew();
        // 12000 is far above the first threshold of 500, so treating the unknown level as 0 would
        // empty it within the ten frames below.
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
        // Ending the runtime first makes sure the save has reached the disk before the file is
        // read.
        rt.reset();
        const ProgressRead saved = readProgressFile((dir / "s.ave").string());
        ASSERT_EQ(saved.status, ProgressRead::Status::Record) << kind;
        EXPECT_EQ(saved.record.exp, 12005) << kind;
        EXPECT_EQ(saved.record.total_money, 30) << kind;
        // symlink_status looks at the link itself instead of following it. The game must leave
        // whatever stands at the path where it is.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(settings))) << kind;
        // Readable again: the level-ups earned happen now, from the level it had.
        std::filesystem::remove_all(settings);
        std::ofstream(settings) << "Level=8\n";
        start();
        frames(3);
        // One level although three frames run: the first level-up empties the 12005, which leaves
        // nothing to pay for level 9.
        EXPECT_EQ(ImprovementsSystem::Level, 9) << kind;  // 7000 pays for level 8
        EXPECT_EQ(store().moneyAndStuff.exp, 0) << kind;
        rt.reset();
    }
    // Four kinds run under any user; the fifth is skipped for root.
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
    // Close to the lowest value a double can hold. If it were kept, adding 500 would be lost in
    // rounding and the level could never rise again.
    record.exp = -1e308;
    record.total_money = 40;
    record.skines.add(5);
    ASSERT_TRUE(writeProgressFile((dir / "s.ave").string(), record).ok());
    start();
    EXPECT_EQ(store().moneyAndStuff.exp, 0);
    EXPECT_EQ(store().moneyAndStuff.total_money, 40);
    EXPECT_TRUE(store().moneyAndStuff.skines.contains(5));
    // Exactly the first threshold, so level 1 is reached only if the experience really started
    // from 0.
    store().moneyAndStuff.exp += 500;
    frames(1);
    EXPECT_EQ(ImprovementsSystem::Level, 1);
}

}  // namespace
}  // namespace mw
