#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/run_start.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

// Puts TMPDIR somewhere for the life of the test.
class TemporaryFolderIs {
public:
    explicit TemporaryFolderIs(const std::string& path) {
        if (const char* was = std::getenv("TMPDIR")) was_ = was;
        ::setenv("TMPDIR", path.c_str(), 1);
    }
    ~TemporaryFolderIs() {
        if (was_.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", was_.c_str(), 1);
    }

private:
    std::string was_;
};

// A replay folder left by a game killed while it played goes at the next start; one a game
// still plays in stays, and so does anything else in the temporary folder.
TEST(ReplayFolders, TheNextStartRemovesThoseOfGamesThatAreGone) {
    test::TempFolder tmp;
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);  // a process that is gone
    const std::string dead = tmp.file("moonward-replay-" + std::to_string(child) + "-abc123");
    std::filesystem::create_directories(dead);
    tmp.file("moonward-replay-" + std::to_string(child) + "-abc123/s.ave", "copy");
    const std::string fileNotFolder = tmp.file("moonward-replay-" + std::to_string(child) + "-file", "x");
    const std::string oldName = tmp.file("moonward-replay-AbCdEf");
    std::filesystem::create_directories(oldName);
    TemporaryFolderIs here(tmp.path());
    Replay start;
    ReplayFolder live(start);
    ASSERT_FALSE(live.path().empty());
    EXPECT_EQ(live.path().find(tmp.file("moonward-replay-" + std::to_string(::getpid()) + "-")), 0u);

    EXPECT_EQ(removeLeftoverReplayFolders(), 1);
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(live.path()));
    EXPECT_TRUE(std::filesystem::exists(fileNotFolder));
    EXPECT_TRUE(std::filesystem::exists(oldName));
}

}  // namespace
}  // namespace mw
