/*
 * Checks how the data and cache folders are chosen and how the data folder is opened. The choosing
 * functions take the environment's values as arguments, so their cases touch neither real
 * variables nor the disk. Opening makes the same choice and then creates the folder, so its cases
 * work below a temporary one.
 */
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace mw {
namespace {

TEST(DataFolder, FlagThenEnvironmentThenHome) {
    DataFolderEnvironment env{"/m", "/xdg", "/home/p"};
    EXPECT_EQ(chooseDataFolder("/flag", env), "/flag");
    EXPECT_EQ(chooseDataFolder("", env), "/m");
    // Each reset removes the strongest source left, so the next must answer. The flag and the
    // first value are used as they stand; the later two get a moonward subfolder.
    env.moonwardData.reset();
    EXPECT_EQ(chooseDataFolder("", env), "/xdg/moonward");
    env.xdgDataHome.reset();
    EXPECT_EQ(chooseDataFolder("", env), "/home/p/.local/share/moonward");
    env.home.reset();
    EXPECT_EQ(chooseDataFolder("", env), "");
}

TEST(DataFolder, EmptyAndRelativeValuesDoNotCount) {
    const DataFolderEnvironment env{"", "relative/data", "/home/p"};
    EXPECT_EQ(chooseDataFolder("", env), "/home/p/.local/share/moonward");
}

TEST(DataFolder, TheCacheFolderFollowsTheDesktopConventions) {
    EXPECT_EQ(chooseCacheFolder("/xdg-cache", "/home/p"), "/xdg-cache/moonward");
    // A relative path counts as unset, giving the same result as nullopt below.
    EXPECT_EQ(chooseCacheFolder("relative", "/home/p"), "/home/p/.cache/moonward");
    EXPECT_EQ(chooseCacheFolder(std::nullopt, "/home/p"), "/home/p/.cache/moonward");
    EXPECT_EQ(chooseCacheFolder(std::nullopt, std::nullopt), "");
}

TEST(DataFolder, IsMadeWithItsParentsWhenMissing) {
    test::TempFolder tmp;
    const DataFolderEnvironment env{std::nullopt, std::nullopt, tmp.path()};
    const DataFolderResult r = openDataFolder("", env);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.path, tmp.path() + "/.local/share/moonward");
    EXPECT_TRUE(std::filesystem::is_directory(r.path));
    EXPECT_TRUE(openDataFolder("", env).ok());  // a second start finds it there
}

TEST(DataFolder, APlaceThatCannotHoldItIsAClearError) {
    test::TempFolder tmp;
    const std::string file = tmp.file("taken", "not a folder");
    const DataFolderResult onFile = openDataFolder(file, {});
    EXPECT_FALSE(onFile.ok());
    EXPECT_NE(onFile.error.find(file), std::string::npos) << onFile.error;
    // A regular file stands where a parent folder is needed, so creation has to fail.
    const DataFolderResult under = openDataFolder(file + "/inside", {});
    EXPECT_FALSE(under.ok());
    EXPECT_NE(under.error.find("inside"), std::string::npos) << under.error;
    // Nothing is set, so there is no path to report and the message must name the option instead.
    const DataFolderResult nowhere = openDataFolder("", {});
    EXPECT_FALSE(nowhere.ok());
    EXPECT_NE(nowhere.error.find("--data-dir"), std::string::npos) << nowhere.error;
}

}  // namespace
}  // namespace mw
