// The tests' main: every test process runs in a temporary folder of its own, which goes with
// everything in it when the tests end, however they end. The tests run in a child process and
// this one waits for it, so a test that crashes or aborts leaves nothing behind either; a folder
// of a run killed outright is removed by the next run.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/leftover_folders.h"

namespace {

constexpr const char* kTestFolderPrefix = "moonward-tests-";

// The child's end as this process's own: its exit code, or the signal it died of.
int endAsTheChildDid(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        std::raise(WTERMSIG(status));
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    mw::removeLeftoverFolders(kTestFolderPrefix);
    std::string folder = (std::filesystem::temp_directory_path() /
                          (kTestFolderPrefix + std::to_string(::getpid()) + "-XXXXXX"))
                             .string();
    if (!::mkdtemp(folder.data())) return RUN_ALL_TESTS();
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        // Gone with this process, should a timeout kill it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        ::setenv("TMPDIR", folder.c_str(), 1);
        return RUN_ALL_TESTS();
    }
    int status = 0;
    const bool waited = child > 0 && ::waitpid(child, &status, 0) == child;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (child < 0) return RUN_ALL_TESTS();  // no child to be had: the tests run here, as they are
    return waited ? endAsTheChildDid(status) : 1;
}
