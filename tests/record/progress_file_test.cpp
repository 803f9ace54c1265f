/*
 * Drives the progress record through real files in temporary folders and checks what is left on
 * disk afterwards. A load can end in a record, in a silent none (missing file or null object), in
 * a damaged file moved aside, or in an unreadable path that is left alone and blocks saving. Two
 * further tests fork a child, kill it with SIGKILL while it saves, and let the parent inspect the
 * file. There the parent reads with readProgressFile rather than load, because that reports a
 * status and an error and not just none.
 */
#include "record/progress_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "platform/device/log.h"
#include "platform/storage/failing_file_layer.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

using test::bytesOf;
using test::fileBytes;
using test::putFile;
using test::TempFolder;

std::vector<uint8_t> sampleBytes(const std::string& name) {
    return fileBytes(std::string(MOONWARD_SAMPLES_DIR) + "/" + name);
}

// Uses the keys 0 to skins - 1, so the skin count sets how long the encoded record is. Tests pick
// different counts to get files of different sizes.
MoneyAndStuff recordWith(int32_t money, int skins, double exp) {
    MoneyAndStuff r;
    r.total_money = money;
    for (int k = 0; k < skins; ++k) r.skines.add(k);
    r.exp = exp;
    return r;
}

bool warned(const LogCapture& log, const std::string& part) {
    for (const auto& line : log.lines())
        if (line.level == LogLevel::Warning && line.text.find(part) != std::string::npos) return true;
    return false;
}

class ProgressFileTest : public ::testing::Test {
protected:
    // Declaration order matters: file is built from dir.path(), so dir has to be constructed
    // first.
    TempFolder dir;
    ProgressFile file{dir.path()};
    LogCapture log;
};

TEST_F(ProgressFileTest, LivesAtTheDataFolderPlusSlashSAve) {
    EXPECT_EQ(file.path(), dir.path() + "/s.ave");
    // The path is plain joining with a slash, so a folder that already ends in one gives two.
    EXPECT_EQ(ProgressFile("data/").path(), "data//s.ave");
}

TEST_F(ProgressFileTest, AMissingFileLoadsAsNoneAndIsNotCreated) {
    EXPECT_FALSE(file.load());
    EXPECT_FALSE(fileExists(file.path()));
    // A first start has no file, which is normal, so nothing may be logged.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ProgressFileTest, SavesAndLoadsTheRecord) {
    MoneyAndStuff record = recordWith(137, 5, 123.4);
    ASSERT_TRUE(file.save(record));
    // The file holds exactly the encoder's bytes, with nothing added before or after them.
    EXPECT_EQ(fileBytes(file.path()), encodeProgress(record));
    auto loaded = file.load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, record);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ProgressFileTest, ANullObjectLoadsAsNoneAndStaysWhereItIs) {
    // A null root is a readable stream without a record, so it is neither warned about nor moved
    // aside as damaged.
    putFile(file.path(), sampleBytes("null_root.bin"));
    EXPECT_FALSE(file.load());
    EXPECT_TRUE(fileExists(file.path()));
    EXPECT_FALSE(fileExists(file.damagedPath()));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ProgressFileTest, OldTailBytesAfterTheEndRecordStillRead) {
    // A longer record rewritten in place by an older save leaves its last bytes behind.
    auto bytes = sampleBytes("many_skins.bin");
    auto shorter = sampleBytes("new_record.bin");
    // Overwrites only the front, so the vector keeps its full length and the end of the longer
    // record stays behind the shorter one's end. The shorter sample must not be the longer of the
    // two, or the copy would run past the vector.
    std::copy(shorter.begin(), shorter.end(), bytes.begin());
    putFile(file.path(), bytes);
    auto loaded = file.load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, MoneyAndStuff::makeNew());
}

TEST_F(ProgressFileTest, ADamagedFileIsKeptAsideNeverOverAnEarlierCopy) {
    auto typical = sampleBytes("typical.bin");
    std::vector<uint8_t> notARecord = sampleBytes("typical.bin");
    // The replacement has as many letters as "Money", so no later byte shifts and the stream still
    // parses as far as the class check.
    std::copy_n("Coins", 5, notARecord.begin() + 0x5c);  // the class is now CoinsAndStuff
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"garbage", bytesOf("not a save at all"), "no stream header"},
        {"cut short", std::vector<uint8_t>(typical.begin(), typical.begin() + 900), "exceeds the bytes left"},
        {"another class", notARecord, "not a MoneyAndStuff"},
        {"empty", {}, "stream ends"},
    };
    std::vector<std::vector<uint8_t>> kept;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one folder, so from the second case on the name s.ave.damaged is already
        // taken and load has to find another.
        putFile(file.path(), c.bytes);
        // A capture per case keeps an earlier case's warning from satisfying this one's checks.
        LogCapture capture;
        EXPECT_FALSE(file.load());
        EXPECT_FALSE(fileExists(file.path()));
        EXPECT_TRUE(warned(capture, "is damaged"))
            << (capture.lines().empty() ? "" : capture.lines()[0].text);
        EXPECT_TRUE(warned(capture, c.reason)) << (capture.lines().empty() ? "" : capture.lines()[0].text);
        EXPECT_TRUE(warned(capture, "s.ave.damaged"));
        kept.push_back(c.bytes);
    }
    // Every damaged file is there, each under a name of its own: the first as s.ave.damaged.
    EXPECT_EQ(fileBytes(file.damagedPath()), cases[0].bytes);
    // The names of the later copies are not fixed here, only their common prefix. Directory order
    // is unspecified too, so the contents are compared by how often they occur and not by
    // position.
    std::vector<std::vector<uint8_t>> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("s.ave.damaged", 0) == 0)
            found.push_back(fileBytes(entry.path()));
    ASSERT_EQ(found.size(), kept.size());
    for (const auto& bytes : kept)
        EXPECT_EQ(std::count(found.begin(), found.end(), bytes), std::count(kept.begin(), kept.end(), bytes));
    // The caller then starts a new record and saves it; the damaged copies stay.
    ASSERT_TRUE(file.save(MoneyAndStuff::makeNew()));
    EXPECT_TRUE(file.load());
    EXPECT_EQ(fileBytes(file.damagedPath()), cases[0].bytes);
}

TEST_F(ProgressFileTest, ExperienceThatIsNotAFiniteNumberIsADamagedRecord) {
    for (double exp : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        // Encoding accepts such a value, so the refusal has to come from decoding, and its error
        // must name the field.
        const DecodedProgress decoded = decodeProgress(encodeProgress(recordWith(5, 2, exp)));
        EXPECT_EQ(decoded.status, DecodedProgress::Status::Invalid) << exp;
        EXPECT_NE(decoded.error.find("exp"), std::string::npos) << decoded.error;
    }
    // Finiteness is the whole rule: a huge negative value is odd but still a record.
    EXPECT_EQ(decodeProgress(encodeProgress(recordWith(5, 2, -1e300))).status,
              DecodedProgress::Status::Record);
}

// Something that cannot be read says nothing of the record in it: it stays where it is, and no
// save of this run may write over it.
TEST_F(ProgressFileTest, AFileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
    const auto good = sampleBytes("typical.bin");
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    } cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "it is a folder"},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "it is a pipe"},
        {"a link",
         [&](const std::string& p) {
             // The link points at a good record, so the refusal can only come from the link itself
             // and not from what it leads to.
             putFile(p + ".elsewhere", good);
             std::filesystem::create_symlink(p + ".elsewhere", p);
         },
         "symbolic link"},
        {"too large and not a record",
         [](const std::string& p) { putFile(p, std::vector<uint8_t>(kMaxProgressFileBytes + 10, 'x')); },
         "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused load turns saving off for that ProgressFile, so each case gets its own object
        // and folder.
        TempFolder here;
        ProgressFile f(here.path());
        c.make(f.path());
        struct stat before {};
        // lstat describes the link itself, where stat would follow it to the target.
        ASSERT_EQ(::lstat(f.path().c_str(), &before), 0);
        LogCapture capture;
        // Must also return for the pipe: a plain blocking open for reading would wait for a writer
        // that never comes.
        EXPECT_FALSE(f.load());
        EXPECT_TRUE(warned(capture, "cannot be read"));
        EXPECT_TRUE(warned(capture, c.reason)) << (capture.lines().empty() ? "" : capture.lines()[0].text);
        EXPECT_FALSE(f.saving());
        EXPECT_FALSE(f.save(MoneyAndStuff::makeNew()));
        f.remove();
        struct stat after {};
        ASSERT_EQ(::lstat(f.path().c_str(), &after), 0);
        // Replacing the file by a rename would put another inode here, and st_mode carries the
        // file type as well as the permissions.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_FALSE(fileExists(f.damagedPath()));
        if (std::string(c.name) == "a link") {
            // A write through the link would leave the link's own inode and mode as they were, so
            // the target's bytes are compared too.
            EXPECT_EQ(fileBytes(f.path() + ".elsewhere"), good);
        }
    }
}

// A game that may not write the folder (another game holds it, or it is read-only) reads a
// damaged file as no record and leaves it for the game that may.
TEST_F(ProgressFileTest, ADamagedFileSeenByAGameThatMayNotSaveStaysWhereItIs) {
    // The second argument is the reason this game may not save. With it, load still warns about
    // the damage but does not move the file.
    ProgressFile onlyReading(dir.path(), "another Moonward is using the data folder");
    putFile(onlyReading.path(), bytesOf("not a save at all"));
    LogCapture capture;
    EXPECT_FALSE(onlyReading.load());
    EXPECT_TRUE(warned(capture, "is damaged"));
    EXPECT_EQ(fileBytes(onlyReading.path()), bytesOf("not a save at all"));
    EXPECT_FALSE(fileExists(onlyReading.damagedPath()));
}

TEST_F(ProgressFileTest, AGoodRecordFollowedByAnyTailIsRead) {
    auto bytes = sampleBytes("typical.bin");
    const auto record = decodeProgress(bytes);
    ASSERT_EQ(record.status, DecodedProgress::Status::Record);
    // Three times the size limit, yet accepted, because a whole record stands at the front. The
    // oversized file of x bytes in the unreadable cases is refused since it has none.
    bytes.resize(3 * kMaxProgressFileBytes, 0x5a);
    putFile(file.path(), bytes);
    const auto loaded = file.load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, record.record);
    EXPECT_TRUE(file.saving());
}

TEST_F(ProgressFileTest, AFailingSaveReturnsFalseWarnsAndKeepsTheOldFile) {
    MoneyAndStuff old = recordWith(10, 2, 1.0);
    ASSERT_TRUE(file.save(old));
    test::FailingFileLayer full;
    full.failAt = test::FailingFileLayer::Step::Write;
    // A second object on the same folder gets the failing layer, while file keeps the real one and
    // can read back what is on disk.
    ProgressFile onFullDisk(dir.path(), full);
    MoneyAndStuff record = recordWith(11, 3, 2.0);
    EXPECT_FALSE(onFullDisk.save(record));
    EXPECT_TRUE(warned(log, "not saved"));
    EXPECT_TRUE(warned(log, "No space left on device"));
    // A failed save must not alter the record in memory, since the caller will try it again.
    EXPECT_EQ(record, recordWith(11, 3, 2.0));
    auto loaded = file.load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, old);
    // Once the disk has room again the same record saves.
    EXPECT_TRUE(file.save(record));
    EXPECT_EQ(*file.load(), record);
}

TEST_F(ProgressFileTest, RemoveDeletesTheFileIfThereIsOne) {
    // Removing a missing file is no error and logs nothing.
    file.remove();
    EXPECT_TRUE(log.lines().empty());
    ASSERT_TRUE(file.save(MoneyAndStuff::makeNew()));
    file.remove();
    EXPECT_FALSE(fileExists(file.path()));
    EXPECT_TRUE(log.lines().empty());
}

// The real file system, except that the process is killed just before or just after one of the
// save's system calls.
class DyingFileLayer : public FileLayer {
public:
    // Listed in the order a save makes the calls. A failing case's trace prints the number, so
    // step 4 is Rename.
    enum class Step { Open, Write, Sync, Close, Rename, SyncFolder };
    Step dieAt = Step::Open;
    bool afterTheCall = false;

    int openForWrite(const std::string& path, int& fd) override {
        return around(Step::Open, [&] { return FileLayer::openForWrite(path, fd); });
    }
    // The caller has to loop until all is written: 100 bytes go out as 50, 25, 12, 6, 3, 2, 1 and
    // 1. The minimum of 1 matters for the last byte, where half of 1 would be 0 and the loop would
    // make no progress.
    int write(int fd, const uint8_t* data, size_t size, size_t& written) override {
        // Half the bytes at a time, so a kill after the first write leaves a cut temporary file.
        return around(Step::Write,
                      [&] { return FileLayer::write(fd, data, std::max<size_t>(1, size / 2), written); });
    }
    int sync(int fd) override {
        return around(Step::Sync, [&] { return FileLayer::sync(fd); });
    }
    int close(int fd) override {
        return around(Step::Close, [&] { return FileLayer::close(fd); });
    }
    int rename(const std::string& from, const std::string& to) override {
        return around(Step::Rename, [&] { return FileLayer::rename(from, to); });
    }
    int syncFolder(const std::string& folder) override {
        return around(Step::SyncFolder, [&] { return FileLayer::syncFolder(folder); });
    }

private:
    template <class Call>
    int around(Step step, Call call) {
        // SIGKILL cannot be caught, so the process ends here without running destructors or the
        // rest of the save.
        if (step == dieAt && !afterTheCall) ::raise(SIGKILL);
        const int result = call();
        if (step == dieAt && afterTheCall) ::raise(SIGKILL);
        return result;
    }
};

// A game killed at any system call of a save leaves the old record or the new one, whole.
TEST_F(ProgressFileTest, AKillAtEachSystemCallOfASaveLeavesTheOldOrTheNewRecord) {
    using Step = DyingFileLayer::Step;
    const MoneyAndStuff old = recordWith(10, 2, 1.0), next = recordWith(11, 9, 2.5);
    struct Case {
        Step step;
        bool after;
        // The rename is the turning point: before it the path still names the old file, after it
        // the new one. Both SyncFolder cases expect the new record, because a killed process does
        // not undo a rename the kernel has already made.
        bool newRecord;  // what the file holds after the kill
    } cases[] = {
        {Step::Open, false, false},  {Step::Open, true, false},       {Step::Write, false, false},
        {Step::Write, true, false},  {Step::Sync, false, false},      {Step::Sync, true, false},
        {Step::Close, false, false}, {Step::Close, true, false},      {Step::Rename, false, false},
        {Step::Rename, true, true},  {Step::SyncFolder, false, true}, {Step::SyncFolder, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "step " << static_cast<int>(c.step) << (c.after ? " after" : " before"));
        TempFolder here;
        ProgressFile f(here.path());
        ASSERT_TRUE(f.save(old));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not return into the test runner, so it ends by the kill or by _exit,
        // which skips the destructors and exit handlers that belong to the parent.
        if (child == 0) {
            Log::setSink(nullptr);
            DyingFileLayer dying;
            dying.dieAt = c.step;
            dying.afterTheCall = c.after;
            (void)ProgressFile(here.path(), dying).save(next);
            ::_exit(0);  // not killed: the case is wrong
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Also proves the save reached the step: one that never made the call would exit with 0
        // and fail here.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const ProgressRead read = readProgressFile(f.path());
        ASSERT_EQ(read.status, ProgressRead::Status::Record) << read.error;
        EXPECT_EQ(read.record, c.newRecord ? next : old);
        // The next start of the game saves as ever, whatever the kill left beside the file.
        ASSERT_TRUE(f.save(next));
        EXPECT_EQ(*f.load(), next);
    }
}

// A child saves records of different sizes in a loop and is killed at random moments: the file
// always holds one whole record that was saved.
TEST_F(ProgressFileTest, AKillDuringSavesLeavesOneWholeSavedRecord) {
    std::vector<MoneyAndStuff> records;
    // The skin counts come out as 2, 7, 12, 17, 22, 27, 32 and 6, so the saves both grow and
    // shrink the file, and the money tells the records apart.
    for (int i = 0; i < 8; ++i) records.push_back(recordWith(1000 + i, 2 + (i * 5) % 31, i * 0.5));
    // Guarantees a whole record even if the first child dies before finishing a save.
    ASSERT_TRUE(file.save(records[0]));

    // A fixed seed repeats the same waits from run to run, though where in a save each kill lands
    // still depends on scheduling.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> waitMicros(0, 15000);
    int changes = 0;
    std::vector<uint8_t> before = fileBytes(file.path());
    for (int round = 0; round < 50; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::setSink(nullptr);
            ProgressFile mine(dir.path());
            // Never ends by itself. Starting at the round's number varies the first record: round
            // 9 begins with records[1].
            for (size_t i = static_cast<size_t>(round);; ++i) (void)mine.save(records[i % records.size()]);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        ProgressRead read = readProgressFile(file.path());
        ASSERT_EQ(read.status, ProgressRead::Status::Record) << "round " << round << ": " << read.error;
        // The parent cannot know how far the child got, so any of the eight will do, but it must
        // match one entirely.
        EXPECT_NE(std::find(records.begin(), records.end(), read.record), records.end()) << "round " << round;
        std::vector<uint8_t> now = fileBytes(file.path());
        // A round that ends on the same record as the one before does not count, so the bound
        // below is far under 50.
        if (now != before) ++changes;
        before = now;
    }
    EXPECT_GT(changes, 10);  // the child did get to save between the kills
    EXPECT_TRUE(file.save(records[3]));
    EXPECT_EQ(*file.load(), records[3]);
}

}  // namespace
}  // namespace mw
