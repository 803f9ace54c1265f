/*
 * Runs the atomic write, read, move-aside and clean-up functions against a real temporary folder,
 * then checks what is on the disk as well as the returned result. Failures that a disk does not
 * give on demand come from a FailingFileLayer passed as the last argument of writeFileAtomically;
 * calls without it use the real file system. The tests share no state, since each makes its own
 * TempFolder, so they can run alone or in any order.
 */
#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>

#include "platform/storage/failing_file_layer.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

using test::bytesOf;
using test::FailingFileLayer;
using test::fileBytes;
using test::putFile;
using test::TempFolder;
using Step = FailingFileLayer::Step;

// Whatever a write left beside the file it replaced.
std::vector<std::string> leftBeside(const TempFolder& dir, const std::string& name) {
    // A directory iterator gives entries in no fixed order, so a caller that expects several names
    // has to sort them before comparing.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename() != name) left.push_back(e.path().filename().string());
    return left;
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingBeside) {
    TempFolder dir;
    const std::string path = dir.file("s.ave");
    // The first content is the longer one on purpose: writing over it in place without cutting the
    // file would leave "new and longer", which the comparison below would catch.
    ASSERT_TRUE(writeFileAtomically(path, bytesOf("old and longer")).ok());
    ASSERT_TRUE(writeFileAtomically(path, bytesOf("new")).ok());
    EXPECT_EQ(fileBytes(path), bytesOf("new"));
    EXPECT_TRUE(leftBeside(dir, "s.ave").empty());
}

TEST(AtomicFile, AFailureAnywhereIsReportedAndKeepsTheOldFile) {
    // Each row pairs the step that fails with words the error text must contain, so the message
    // tells which step gave up.
    struct Case {
        Step step;
        const char* message;
    } cases[] = {
        {Step::Open, "cannot create"}, {Step::Reserve, "cannot make room"}, {Step::Write, "cannot write"},
        {Step::Sync, "cannot flush"},  {Step::Close, "cannot close"},       {Step::Rename, "cannot rename"},
    };
    for (const auto& c : cases) {
        // A new folder for each row, so a temporary file left by one failing step cannot be blamed
        // on the next.
        TempFolder dir;
        const std::string path = dir.file("s.ave");
        putFile(path, bytesOf("old"));
        FailingFileLayer files;
        files.failAt = c.step;
        FileResult result = writeFileAtomically(path, bytesOf("new record"), files);
        EXPECT_FALSE(result.ok()) << c.message;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        // This is the system's text for ENOSPC, the error the failing layer returns unless told
        // otherwise. The cause has to appear beside the name of the step.
        EXPECT_NE(result.error.find("No space left on device"), std::string::npos) << result.error;
        // This holds on the rename row too, where the new bytes are already complete in the
        // temporary file: the old file stays and the temporary one goes.
        EXPECT_EQ(fileBytes(path), bytesOf("old")) << c.message;
        EXPECT_TRUE(leftBeside(dir, "s.ave").empty()) << c.message;
    }
}

TEST(AtomicFile, AFolderFlushFailureIsReportedThoughTheNewFileIsInPlace) {
    TempFolder dir;
    const std::string path = dir.file("s.ave");
    putFile(path, bytesOf("old"));
    FailingFileLayer files;
    // Flushing the folder comes after the rename, so the old content is already gone when this
    // step fails. A failed result therefore does not prove that the old file is still there, and a
    // caller must not assume it.
    files.failAt = Step::SyncFolder;
    FileResult result = writeFileAtomically(path, bytesOf("new"), files);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(fileBytes(path), bytesOf("new"));
}

TEST(AtomicFile, ShortAndInterruptedWritesStillWriteEverything) {
    TempFolder dir;
    const std::string path = dir.file("s.ave");
    FailingFileLayer files;
    // At 3 bytes a call, 1000 bytes need at least 334 successful writes, after two that report
    // EINTR and write nothing. The write has to go on from where the last chunk ended and try
    // again after an interruption.
    files.maxChunk = 3;
    files.interruptedWrites = 2;
    std::vector<uint8_t> bytes(1000);
    // As 31 is odd, the pattern repeats only after 256 bytes, so a 3-byte chunk that is lost,
    // doubled or out of place changes the content and not just the length.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31);
    ASSERT_TRUE(writeFileAtomically(path, bytes, files).ok());
    EXPECT_EQ(fileBytes(path), bytes);

    // A write that makes no progress is an error, not an endless loop.
    files.maxChunk = 0;
    // The interruptions are used up by now, so each call reaches the real layer with a size of 0
    // and reports no error of its own; the lack of progress is the only sign.
    EXPECT_FALSE(writeFileAtomically(path, bytesOf("more"), files).ok());
    EXPECT_EQ(fileBytes(path), bytes);
}

TEST(AtomicFile, ReadsWholeFilesUpToACap) {
    TempFolder dir;
    const std::string path = dir.file("f");
    // A file that is not there has its own status, apart from Failed, so a caller can start afresh
    // on one and be careful with the other.
    EXPECT_EQ(readWholeFile(path, 10).status, FileRead::Status::Missing);
    putFile(path, bytesOf("0123456789"));
    // The cap is inclusive: ten bytes pass a cap of 10 and are refused at 9.
    FileRead exact = readWholeFile(path, 10);
    EXPECT_EQ(exact.status, FileRead::Status::Ok);
    EXPECT_EQ(exact.bytes, bytesOf("0123456789"));
    EXPECT_EQ(readWholeFile(path, 9).status, FileRead::Status::TooLarge);
}

// A link, a pipe or a folder where the file should be is refused and left as it is: writing never
// goes through a link to a file elsewhere, nor replaces a device node with a regular file.
TEST(AtomicFile, WillNotWriteOverWhatIsNotARegularFile) {
    TempFolder dir;
    const std::string outside = dir.file("outside", "someone else's file");
    // The make function plants the obstacle at the path it is given, and kind is the wording the
    // error must use for it.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* kind;
    } cases[] = {
        {"link", [&](const std::string& p) { std::filesystem::create_symlink(outside, p); }, "symbolic link"},
        {"dangling link",
         [&](const std::string& p) { std::filesystem::create_symlink(dir.file("nowhere"), p); },
         "symbolic link"},
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "a pipe"},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string("target-") + c.name);
        c.make(path);
        // lstat describes the link itself. A plain stat would follow it to the outside file, and
        // would fail on the dangling link.
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        const FileResult r = writeFileAtomically(path, bytesOf("new"));
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.kind), std::string::npos) << r.error;
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        // The same inode and mode mean the entry was not swapped for another one and kept both its
        // type and its permissions.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
    EXPECT_EQ(fileBytes(outside), bytesOf("someone else's file"));
    // Opening the dangling link for writing with creation allowed would have made this file, so
    // its absence shows the link was not followed.
    EXPECT_FALSE(fileExists(dir.file("nowhere")));
}

// The temporary file is new each time: a link or a file planted under the old fixed name, or
// under any name, is never opened.
TEST(AtomicFile, TheTemporaryFileIsCreatedNewNeverThroughALink) {
    TempFolder dir;
    const std::string outside = dir.file("outside", "keep me");
    // Had the write opened this fixed name in the ordinary way, "record" would have landed in the
    // outside file through the link.
    std::filesystem::create_symlink(outside, dir.file("s.ave.tmp"));
    ASSERT_TRUE(writeFileAtomically(dir.file("s.ave"), bytesOf("record")).ok());
    EXPECT_EQ(fileBytes(outside), bytesOf("keep me"));
    EXPECT_EQ(fileBytes(dir.file("s.ave")), bytesOf("record"));

    int fd = -1;
    // The result is an errno value, not -1. A name already taken gives EEXIST whether it is a link
    // or, as in the next call, a regular file, so there is no descriptor to close.
    EXPECT_EQ(FileLayer::system().openForWrite(dir.file("s.ave.tmp"), fd), EEXIST);
    EXPECT_EQ(FileLayer::system().openForWrite(outside, fd), EEXIST);
    EXPECT_EQ(fileBytes(outside), bytesOf("keep me"));
}

// Two writers of one file (two games, or a game and the backup tool) each replace it whole; a
// reader at any moment sees one writer's bytes, never a mix or an empty file.
TEST(AtomicFile, TwoWritersAtOnceNeverLeaveAMixedOrEmptyFile) {
    TempFolder dir;
    const std::string path = dir.file("s.ave");
    // The two contents differ in both letter and length, so a mixture, a cut file or an empty one
    // equals neither.
    const std::vector<uint8_t> a(3000, 'a'), b(5000, 'b');
    // The file has to exist before the fork, or the reader could find it missing before the first
    // replacement.
    ASSERT_TRUE(writeFileAtomically(path, a).ok());
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        // The child leaves through _exit on both paths. Returning would carry on with the test in
        // a second process, and its TempFolder would be cleaned up while the others still use the
        // folder.
        if (writers[w] == 0) {
            for (int i = 0; i < 300; ++i)
                if (!writeFileAtomically(path, w == 0 ? a : b)) ::_exit(1);
            ::_exit(0);
        }
    }
    int seen = 0;
    for (bool running = true; running;) {
        // The cap of 1048576 bytes is far above the 5000 of the longer content, so a read is not
        // refused for its size.
        const FileRead read = readWholeFile(path, 1 << 20);
        ASSERT_EQ(read.status, FileRead::Status::Ok) << read.error;
        EXPECT_TRUE(read.bytes == a || read.bytes == b) << read.bytes.size() << " bytes";
        ++seen;
        running = false;
        // With WNOHANG, waitpid gives 0 while a child still runs, its pid once when it has ended,
        // and -1 after that. The loop stops in the first round where neither call gives 0.
        for (pid_t w : writers) running |= ::waitpid(w, nullptr, WNOHANG) == 0;
    }
    EXPECT_GT(seen, 0);
    EXPECT_EQ(leftBeside(dir, "s.ave"), std::vector<std::string>{});
}

TEST(AtomicFile, ADamagedFileIsMovedAsideUnderANewNameEachTime) {
    TempFolder dir;
    const std::string path = dir.file("settings.txt");
    const std::time_t at = 1798081500;  // 2026-12-24 03:05:00 UTC
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        putFile(path, bytesOf("copy " + std::to_string(i)));
        std::string keptAs;
        // The same time is passed on each round so that the names collide: the plain suffix is
        // taken first, then the one with the UTC time, then that with -2 and -3 added.
        ASSERT_TRUE(keepDamagedAside(path, keptAs, at).ok());
        EXPECT_FALSE(fileExists(path));
        EXPECT_EQ(fileBytes(keptAs), bytesOf("copy " + std::to_string(i)));
        names.push_back(keptAs);
    }
    EXPECT_EQ(names, (std::vector<std::string>{path + ".damaged", path + ".damaged-20261224-030500",
                                               path + ".damaged-20261224-030500-2",
                                               path + ".damaged-20261224-030500-3"}));
    // The earlier copies are read again after the last move, to show that no later one was renamed
    // over them.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fileBytes(names[static_cast<size_t>(i)]), bytesOf("copy " + std::to_string(i)));
    std::string keptAs;
    EXPECT_FALSE(keepDamagedAside(path, keptAs, at).ok());  // nothing there to move
}

TEST(AtomicFile, ReadingRefusesPipesLinksAndFoldersWithoutWaiting) {
    TempFolder dir;
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string real = dir.file("real", "data");
    std::filesystem::create_symlink(real, dir.file("link"));
    // The link points to a readable file, so its refusal is about the link and not about what lies
    // behind it.
    for (const std::string& p : {pipe, dir.file("link"), dir.path()}) {
        const FileRead read = readWholeFile(p, 100);  // a pipe with no writer would block a plain open
        EXPECT_EQ(read.status, FileRead::Status::Failed) << p;
        EXPECT_FALSE(read.error.empty());
    }
    // The file holds four bytes. One too many for the cap still hands over the first three, so
    // TooLarge does not mean that bytes is empty.
    const FileRead large = readWholeFile(real, 3);
    EXPECT_EQ(large.status, FileRead::Status::TooLarge);
    EXPECT_EQ(large.bytes, bytesOf("dat"));  // the start, for a reader that stops at its own end
}

TEST(AtomicFile, TemporaryFilesLeftByAKillAreRemovedAndNothingElse) {
    TempFolder dir;
    const char* leftovers[] = {"s.ave.tmp-123-0-1a2b3c-0", "settings.txt.tmp-9-41-ff-2"};
    // A leftover has a name, then .tmp- and four groups joined by dashes. These names each miss
    // that: "1-2-3" is a group short, "zz" is not hexadecimal, and ".tmp-1-2-3-4" has nothing in
    // front.
    const char* kept[] = {"s.ave",           "s.ave.tmp",          "s.ave.tmp-",
                          "s.ave.tmp-1-2-3", "notes.tmp-1-2-zz-0", ".tmp-1-2-3-4",
                          "s.ave.damaged"};
    for (const char* name : leftovers) dir.file(name, "cut");
    for (const char* name : kept) dir.file(name, "keep");
    std::filesystem::create_directory(dir.file("old.tmp-1-2-3-4"));  // not a file: left alone
    EXPECT_EQ(removeLeftoverTemporaries(dir.path()), 2);
    std::vector<std::string> left = leftBeside(dir, "");
    // Both lists are sorted because the folder's own order is not defined.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    expected.push_back("old.tmp-1-2-3-4");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);

    // And the names a write picks are ones it removes.
    struct KeepTemp : FailingFileLayer {
        int remove(const std::string&) override { return 0; }  // as if killed before the clean-up
    } keep;
    // A failed rename leaves a complete temporary file, and the remove above claims success
    // without deleting it, so it stays under the name the write chose.
    keep.failAt = Step::Rename;
    (void)writeFileAtomically(dir.file("s.ave"), bytesOf("x"), keep);
    // This ties the clean-up to the names really in use: if the naming changed on one side only,
    // the fixed lists above would still pass but this count would be 0.
    EXPECT_EQ(removeLeftoverTemporaries(dir.path()), 1);
}

TEST(AtomicFile, RemovesAndRenames) {
    TempFolder dir;
    const std::string a = dir.file("a"), b = dir.file("b");
    EXPECT_TRUE(removeFile(a).ok());  // nothing there: fine
    putFile(a, bytesOf("A"));
    putFile(b, bytesOf("B"));
    ASSERT_TRUE(renameReplacing(a, b).ok());
    EXPECT_FALSE(fileExists(a));
    EXPECT_EQ(fileBytes(b), bytesOf("A"));
    // Removing a file that is not there succeeds, but renaming one is an error, as there is
    // nothing to put in place of the target.
    EXPECT_FALSE(renameReplacing(a, b).ok());
    ASSERT_TRUE(removeFile(b).ok());
    EXPECT_FALSE(fileExists(b));

    // The path is cut at its last slash as plain text, without looking at the disk. The root keeps
    // its slash, a bare name gives the current folder, and a doubled slash leaves one behind.
    EXPECT_EQ(folderOf("/data/s.ave"), "/data");
    EXPECT_EQ(folderOf("/s.ave"), "/");
    EXPECT_EQ(folderOf("s.ave"), ".");
    EXPECT_EQ(folderOf("data//s.ave"), "data/");
}

}  // namespace
}  // namespace mw
