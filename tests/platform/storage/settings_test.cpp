#include "platform/storage/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/device/log.h"

namespace mw {
namespace {

struct SettingsFile : ::testing::Test {
    std::filesystem::path dir;
    std::string path;
    void SetUp() override {
        // The seed and the test name keep tests apart; leftovers of an earlier run with the same
        // name are removed first.
        dir = std::filesystem::temp_directory_path() /
              ("moonward-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "settings.txt").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(SettingsFile, ValuesSurviveARestartAndDeletesToo) {
    {
        Settings s(path);
        s.set("zelk_score", 412);
        s.set("idioma", 1);
        s.set("new_tutorial", 1);
        s.remove("new_tutorial");
        s.set("Level", -3);
    }
    Settings again(path);
    EXPECT_EQ(again.get("zelk_score"), 412);
    EXPECT_EQ(again.get("idioma"), 1);
    EXPECT_EQ(again.get("Level"), -3);
    EXPECT_FALSE(again.has("new_tutorial"));
    EXPECT_EQ(again.get("music", 7), 7);
    again.removeAll();
    // Opens the file anew, so this checks that the removal reached the disk and not just memory.
    EXPECT_TRUE(Settings(path).all().empty());
}

// A refused line costs only itself: every other key, the level and best score included, is read,
// the warning names the line, the file as it was is kept aside once and rewritten clean.
TEST_F(SettingsFile, OneBadLineCostsOnlyThatLine) {
    struct Case {
        const char* bad;
        const char* named;
    } cases[] = {
        {"zelk_score=12x", "line 2 ('zelk_score=12x')"},
        {"=5", "line 2 ('=5')"},
        {"idioma", "line 2 ('idioma')"},
        {"Level=99999999999999", "line 2 ('Level=99999999999999')"},
        {"\xff\xfe=1", "line 2 ('\xff\xfe=1')"},
        {"Level\x1b[2J=1", "line 2 ('Level\\x1b[2J=1')"},
        {"music=", "line 2 ('music=')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bad);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Mixes both line endings and puts spaces around one equals sign, and the good lines must
        // still be read. Level stands before the bad line, so "Level=99999999999999" must not
        // disturb the 7, and the other keys stand after it.
        const std::string original = std::string("Level=7\r\n") + c.bad + "\nidioma = 1\r\nzelk_score=412\n";
        std::ofstream(path, std::ios::binary) << original;
        LogCapture log;
        {
            Settings s(path);
            EXPECT_EQ(s.get("Level"), 7);
            EXPECT_EQ(s.get("idioma"), 1);
            EXPECT_EQ(s.get("zelk_score"), 412);
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
            EXPECT_NE(log.lines()[0].text.find(c.named), std::string::npos) << log.lines()[0].text;
        }
        std::ifstream aside(path + ".damaged", std::ios::binary);
        // Byte for byte, bad line and line endings included, so nothing the player had is lost.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), original);
        // The rewritten file is clean: the next start warns of nothing and keeps nothing aside again.
        LogCapture again;
        Settings next(path);
        // Level, idioma and zelk_score; the bad line left no key behind.
        EXPECT_EQ(next.all().size(), 3u);
        EXPECT_TRUE(again.lines().empty());
        int asideCopies = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            asideCopies += e.path().filename().string().find(".damaged") != std::string::npos;
        EXPECT_EQ(asideCopies, 1);
    }
}

// The good lines cannot be written back (a full disk, here a file size limit): the file as it was
// stays in place, so the next start reads its good lines again and only then keeps it aside.
TEST_F(SettingsFile, ABadLineOnAFullDiskLeavesTheFileWhereItWas) {
    const std::string original = "Level=7\nidioma = x\nzelk_score=412\n";
    std::ofstream(path, std::ios::binary) << original;
    struct rlimit unlimited {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    // By default this signal ends the process when a write passes the size limit. Ignored, the
    // write fails with an error that the store can handle.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = unlimited;
    // Four bytes are too few for the good lines. Only the soft limit changes, so it can be raised
    // again below.
    tiny.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    LogCapture log;
    {
        Settings full(path);
        EXPECT_EQ(full.get("Level"), 7);
    }
    // Lifted before the second start, which has to be able to write.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &unlimited), 0);
    std::signal(SIGXFSZ, oldSignal);
    std::ifstream kept(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), original);
    // Keeping the file aside before the new one is written would leave no settings at the path.
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find("could not be written"), std::string::npos)
        << log.lines().back().text;

    // With room again, the same file is read once more, and this time the cleanup goes through.
    Settings roomAgain(path);
    EXPECT_EQ(roomAgain.get("zelk_score"), 412);
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsLeftAloneAndNotWrittenOver) {
    // A named pipe exists but is not a regular file, and opening one to read blocks until somebody
    // writes.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);  // would hang a plain open at start
    LogCapture log;
    Settings s(path);
    EXPECT_TRUE(s.all().empty());
    EXPECT_FALSE(s.saving());
    s.set("Level", 3);
    EXPECT_EQ(s.get("Level"), 3);  // in memory only
    // Still a pipe, so the set above did not replace it with a new file.
    EXPECT_TRUE(std::filesystem::is_fifo(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    ASSERT_GE(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("cannot be read"), std::string::npos) << log.lines()[0].text;
}

TEST_F(SettingsFile, AStoreThatMayNotSaveReadsButNeverWrites) {
    // The bad line would normally cause a rewrite and a copy kept aside, so this also shows that
    // loading writes nothing.
    std::ofstream(path, std::ios::binary) << "Level=4\nbad line\n";
    LogCapture log;
    // The second argument is the reason for not saving. Reading still works, and changes stay in
    // memory.
    Settings s(path, "another game holds the folder");
    EXPECT_EQ(s.get("Level"), 4);
    s.set("Level", 5);
    s.removeAll();
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Level=4\nbad line\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

// Lines as other editors leave them: a byte-order mark first, CRLF or CR alone at the ends.
TEST(SettingsText, ReadsAByteOrderMarkAndEveryLineEnding) {
    for (const char* text : {"\xEF\xBB\xBFLevel=3\nidioma=1\n", "Level=3\r\nidioma=1\r\n",
                             "Level=3\ridioma=1\r", "\xEF\xBB\xBFLevel=3\ridioma=1"}) {
        const SettingsText parsed = parseSettingsText(text);
        EXPECT_EQ(parsed.badLineCount, 0) << text;
        EXPECT_EQ(parsed.values, (std::map<std::string, int>{{"Level", 3}, {"idioma", 1}})) << text;
    }
    EXPECT_EQ(parseSettingsText("a=1\r\n\r\nbad\r\n").badLines.front(), "line 3 ('bad')");
}

}  // namespace
}  // namespace mw
