#include "record/progress_bundle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/settings.h"
#include "record/progress_file.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

const std::string kGood =
    "moonward progress 1\n"
    "progress {\"total_money\":777,\"skines\":[0,1,4],\"exp\":12.5}\n"
    "Level 7\n"
    "zelk_score 4321\n"
    "highscores\n"
    "moonward high scores 1\n"
    "4321 7 1767225600\n"
    "900 3 1767000000\n";

// A whole folder moves through the file: exported from one data folder, imported into another,
// the same progress, level, best score and table; the other settings of the folder it lands in
// stay as they were.
TEST(ProgressBundle, MovesEverythingAPlayerOwnsBetweenDataFolders) {
    test::TempFolder from, to;
    const ParsedProgressBundle parsed = parseProgressBundle(bytesOf(kGood));
    ASSERT_TRUE(parsed.bundle) << parsed.error;
    ASSERT_EQ(storeProgressBundle(*parsed.bundle, from.path()), "");
    const ParsedProgressBundle read = readProgressBundle(from.path());
    ASSERT_TRUE(read.bundle) << read.error;
    const std::string text = progressBundleText(*read.bundle);
    EXPECT_EQ(text, kGood);

    Settings(to.file("settings.txt")).set("idioma", 1);
    ASSERT_EQ(storeProgressBundle(*parseProgressBundle(bytesOf(text)).bundle, to.path()), "");
    const ProgressRead progress = readProgressFile(to.file("s.ave"));
    ASSERT_EQ(progress.status, ProgressRead::Status::Record);
    EXPECT_EQ(progress.record.total_money, 777);
    const Settings settings(to.file("settings.txt"));
    EXPECT_EQ(settings.get("Level"), 7);
    EXPECT_EQ(settings.get("zelk_score"), 4321);
    EXPECT_EQ(settings.get("idioma"), 1);
    EXPECT_EQ(HighScoreFile(to.path(), {}).load().entries().size(), 2u);
}

// A bare progress file is a bundle of the record alone: the level, the best score and the table
// of the folder it lands in are left alone.
TEST(ProgressBundle, TakesABareProgressFile) {
    test::TempFolder folder;
    MoneyAndStuff record;
    record.total_money = 55;
    const ParsedProgressBundle parsed = parseProgressBundle(encodeProgress(record));
    ASSERT_TRUE(parsed.bundle) << parsed.error;
    EXPECT_EQ(parsed.bundle->record->total_money, 55);
    EXPECT_FALSE(parsed.bundle->level);
    Settings(folder.file("settings.txt")).set("Level", 9);
    ASSERT_EQ(storeProgressBundle(*parsed.bundle, folder.path()), "");
    EXPECT_EQ(Settings(folder.file("settings.txt")).get("Level"), 9);
    EXPECT_EQ(readProgressFile(folder.file("s.ave")).record.total_money, 55);
}

// A file that is damaged anywhere is refused whole, with the reason.
TEST(ProgressBundle, RefusesADamagedFileWhole) {
    const auto replaced = [](const std::string& from, const std::string& to) {
        std::string text = kGood;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut short", kGood.substr(0, 60)},
        {"cut inside the table", kGood.substr(0, kGood.size() - 3)},
        {"another format", replaced("moonward progress 1", "moonward progress 2")},
        {"a level past the last", replaced("Level 7", "Level 53")},
        {"a negative best score", replaced("zelk_score 4321", "zelk_score -1")},
        {"a number with a tail", replaced("Level 7", "Level 7x")},
        {"a broken record", replaced("\"exp\":12.5}", "\"exp\":}")},
        {"a table out of order", replaced("900 3", "9000 3")},
        {"a line twice", replaced("Level 7\n", "Level 7\nLevel 8\n")},
        {"an unknown line", replaced("Level 7\n", "Level 7\ncoins 5\n")},
        {"no best score", replaced("zelk_score 4321\n", "")},
        {"not a progress file at all", "hello"},
        {"empty", ""},
        {"too large", kGood + std::string(kMaxProgressBundleBytes, '\n')},
    };
    for (const auto& c : cases) {
        const ParsedProgressBundle parsed = parseProgressBundle(bytesOf(c.text));
        EXPECT_FALSE(parsed.bundle) << c.what;
        EXPECT_FALSE(parsed.error.empty()) << c.what;
    }
    // The line endings of another system are taken.
    std::string crlf;
    for (char ch : kGood) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_TRUE(parseProgressBundle(bytesOf(crlf)).bundle) << parseProgressBundle(bytesOf(crlf)).error;
}

TEST(ProgressBundle, ExportsNothingWithoutAProgressFile) {
    test::TempFolder folder;
    EXPECT_FALSE(readProgressBundle(folder.path()).bundle);
    folder.file("s.ave", "damaged");
    EXPECT_FALSE(readProgressBundle(folder.path()).bundle);
}

}  // namespace
}  // namespace mw
