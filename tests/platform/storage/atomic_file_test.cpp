#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>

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

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingBeside) {
    TempFolder dir;
    const std::string path = dir.file("s.ave");
    ASSERT_TRUE(writeFileAtomically(path, bytesOf("old and longer")).ok());
    ASSERT_TRUE(writeFileAtomically(path, bytesOf("new")).ok());
    EXPECT_EQ(fileBytes(path), bytesOf("new"));
    EXPECT_FALSE(fileExists(path + ".tmp"));
}

TEST(AtomicFile, AFailureAnywhereIsReportedAndKeepsTheOldFile) {
    struct Case {
        Step step;
        const char* message;
    } cases[] = {
        {Step::Open, "cannot create"}, {Step::Write, "cannot write"},   {Step::Sync, "cannot flush"},
        {Step::Close, "cannot close"}, {Step::Rename, "cannot rename"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        const std::string path = dir.file("s.ave");
        putFile(path, bytesOf("old"));
        FailingFileLayer files;
        files.failAt = c.step;
        FileResult result = writeFileAtomically(path, bytesOf("new record"), files);
        EXPECT_FALSE(result.ok()) << c.message;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("No space left on device"), std::string::npos) << result.error;
        EXPECT_EQ(fileBytes(path), bytesOf("old")) << c.message;
        EXPECT_FALSE(fileExists(path + ".tmp")) << c.message;
    }
}

TEST(AtomicFile, AFolderFlushFailureIsReportedThoughTheNewFileIsInPlace) {
    TempFolder dir;
    const std::string path = dir.file("s.ave");
    putFile(path, bytesOf("old"));
    FailingFileLayer files;
    files.failAt = Step::SyncFolder;
    FileResult result = writeFileAtomically(path, bytesOf("new"), files);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(fileBytes(path), bytesOf("new"));
}

TEST(AtomicFile, ShortAndInterruptedWritesStillWriteEverything) {
    TempFolder dir;
    const std::string path = dir.file("s.ave");
    FailingFileLayer files;
    files.maxChunk = 3;
    files.interruptedWrites = 2;
    std::vector<uint8_t> bytes(1000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31);
    ASSERT_TRUE(writeFileAtomically(path, bytes, files).ok());
    EXPECT_EQ(fileBytes(path), bytes);

    // A write that makes no progress is an error, not an endless loop.
    files.maxChunk = 0;
    EXPECT_FALSE(writeFileAtomically(path, bytesOf("more"), files).ok());
    EXPECT_EQ(fileBytes(path), bytes);
}

TEST(AtomicFile, ReadsWholeFilesUpToACap) {
    TempFolder dir;
    const std::string path = dir.file("f");
    EXPECT_EQ(readWholeFile(path, 10).status, FileRead::Status::Missing);
    putFile(path, bytesOf("0123456789"));
    FileRead exact = readWholeFile(path, 10);
    EXPECT_EQ(exact.status, FileRead::Status::Ok);
    EXPECT_EQ(exact.bytes, bytesOf("0123456789"));
    EXPECT_EQ(readWholeFile(path, 9).status, FileRead::Status::TooLarge);
    EXPECT_EQ(readWholeFile(dir.path(), 10).status, FileRead::Status::Failed);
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
    EXPECT_FALSE(renameReplacing(a, b).ok());
    ASSERT_TRUE(removeFile(b).ok());
    EXPECT_FALSE(fileExists(b));

    EXPECT_EQ(folderOf("/data/s.ave"), "/data");
    EXPECT_EQ(folderOf("/s.ave"), "/");
    EXPECT_EQ(folderOf("s.ave"), ".");
    EXPECT_EQ(folderOf("data//s.ave"), "data/");
}

}  // namespace
}  // namespace mw
