#include "record/high_scores.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/device/log.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

std::vector<int> scores(const HighScoreTable& t) {
    std::vector<int> out;
    for (const auto& e : t.entries()) out.push_back(e.score);
    return out;
}

TEST(HighScoreTable, KeepsTheTenBestBestFirstAndAnEqualScoreBelowTheEarlierRun) {
    HighScoreTable t;
    EXPECT_EQ(t.add({50, 1, 100}), 0u);
    EXPECT_EQ(t.add({70, 2, 101}), 0u);
    EXPECT_EQ(t.add({50, 3, 102}), 2u);  // a tie goes under the run that made it first
    EXPECT_EQ(t.entries()[1].date, 100);
    for (int i = 0; i < 7; ++i) t.add({10 + i, 0, 200 + i});
    ASSERT_EQ(t.entries().size(), 10u);
    EXPECT_EQ(t.add({5, 0, 300}), std::nullopt);  // below the ten
    EXPECT_EQ(t.add({60, 0, 301}), 1u);           // pushes the tenth out
    EXPECT_EQ(scores(t), (std::vector<int>{70, 60, 50, 50, 16, 15, 14, 13, 12, 11}));
    t.remove(0);
    t.remove(42);  // out of range: nothing
    EXPECT_EQ(t.entries().front().score, 60);
}

TEST(HighScoreTable, TextRoundTripsAndAnythingOutOfPlaceIsRefused) {
    HighScoreTable t;
    t.add({1234, 52, 1766534400});
    t.add({0, 0, 0});
    const auto back = HighScoreTable::fromText(t.toText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->entries(), t.entries());
    EXPECT_TRUE(HighScoreTable::fromText("moonward high scores 1\n"));  // an empty table
    const char* bad[] = {
        "",
        "moonward high scores 2\n",
        "moonward high scores 1",                    // no end of line
        "moonward high scores 1\n5 1 1",             // the last line cut short
        "moonward high scores 1\n5 1\n",             // a field missing
        "moonward high scores 1\n5 1 1 1\n",         // one too many
        "moonward high scores 1\n-5 1 1\n",          // negative
        "moonward high scores 1\n5 53 1\n",          // no such level
        "moonward high scores 1\n2147483648 1 1\n",  // past a score
        "moonward high scores 1\n99999999999999999999 1 1\n",
        "moonward high scores 1\n1 1 1\n2 1 1\n",  // not best first
        "moonward high scores 1\n5 x 1\n",
    };
    for (const char* text : bad) EXPECT_FALSE(HighScoreTable::fromText(text)) << text;
    std::string eleven = "moonward high scores 1\n";
    for (int i = 0; i < 11; ++i) eleven += "1 1 1\n";
    EXPECT_FALSE(HighScoreTable::fromText(eleven));
}

TEST(HighScoreFile, SavesAndLoadsAndADamagedFileIsKeptAsideForANewTable) {
    test::TempFolder dir;
    LogCapture log;
    HighScoreTable t;
    t.add({321, 4, 1700000000});
    {
        HighScoreFile file(dir.path(), "");
        EXPECT_TRUE(file.load().entries().empty());  // no file yet
        ASSERT_TRUE(file.save(t));
        EXPECT_EQ(file.load().entries(), t.entries());
    }
    std::ofstream(dir.file("highscores.txt")) << "moonward high scores 1\n12 nonsense\n";
    HighScoreFile file(dir.path(), "");
    EXPECT_TRUE(file.load().entries().empty());
    EXPECT_TRUE(std::filesystem::exists(dir.file("highscores.txt.damaged")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("highscores.txt")));
    EXPECT_TRUE(log.contains(LogLevel::Warning,
                             "High-score table " + dir.file("highscores.txt") + " is damaged; kept as " +
                                 dir.file("highscores.txt.damaged") + ", starting a new table"));
    ASSERT_TRUE(file.save(t));  // the new table goes where the old one was
    EXPECT_EQ(HighScoreFile(dir.path(), "").load().entries(), t.entries());
}

TEST(HighScoreFile, AFolderTheGameMayNotWriteIsReadAndLeftAlone) {
    test::TempFolder dir;
    std::ofstream(dir.file("highscores.txt")) << "damaged\n";
    HighScoreFile file(dir.path(), "another game holds the folder");
    EXPECT_TRUE(file.load().entries().empty());
    EXPECT_FALSE(file.save(HighScoreTable{}));
    std::ifstream in(dir.file("highscores.txt"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "damaged\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("highscores.txt.damaged")));
}

// A game killed in the middle of saving its table leaves the table it had or the new one, whole:
// a child process does nothing but save two tables in turn and is killed at random moments.
TEST(HighScoreFile, AKillDuringASaveLeavesTheOldTableOrTheNewOneWhole) {
    test::TempFolder dir;
    HighScoreTable full, small;
    for (int i = 0; i < 10; ++i) full.add({1000 + i, i, 1700000000 + i});
    small.add({7, 1, 1700000000});
    std::mt19937 random(12);
    int cutShort = 0, whole = 0;
    for (int round = 0; round < 150; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            HighScoreFile file(dir.path(), "");
            for (;;) {
                (void)file.save(full);
                (void)file.save(small);
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(200, 4000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const FileRead read = readWholeFile(dir.file("highscores.txt"), HighScoreFile::kMaxBytes);
        if (read.status == FileRead::Status::Missing) continue;  // killed before the first save
        ASSERT_EQ(read.status, FileRead::Status::Ok) << read.error;
        const auto table = HighScoreTable::fromText(std::string(read.bytes.begin(), read.bytes.end()));
        if (!table) {
            ++cutShort;
            continue;
        }
        EXPECT_TRUE(table->entries() == full.entries() || table->entries() == small.entries());
        ++whole;
    }
    EXPECT_EQ(cutShort, 0) << "tables cut short by a kill, of " << cutShort + whole;
    EXPECT_GT(whole, 0);
}

}  // namespace
}  // namespace mw
