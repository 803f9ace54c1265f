#include "platform/storage/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/log.h"

namespace mw {
namespace {

struct SettingsFile : ::testing::Test {
    std::filesystem::path dir;
    std::string path;
    void SetUp() override {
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
    EXPECT_TRUE(Settings(path).all().empty());
}

TEST_F(SettingsFile, ADamagedFileGivesTheDefaultsAndAWarning) {
    const char* damaged[] = {"zelk_score=12x\n", "=5\n", "idioma\n", "Level=99999999999999\n",
                             "\xff\xfe=1\n"};
    for (const char* text : damaged) {
        std::ofstream(path, std::ios::binary) << text;
        LogCapture log;
        Settings s(path);
        EXPECT_TRUE(s.all().empty()) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(std::filesystem::exists(path + ".damaged"))
            << text;  // the player's values are kept aside
        // The store still works and mends the file on the next change.
        s.set("sfx", 1);
        EXPECT_EQ(Settings(path).get("sfx"), 1);
    }
}

}  // namespace
}  // namespace mw
