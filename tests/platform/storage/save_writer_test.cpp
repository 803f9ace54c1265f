/*
 * Queues writes on a SaveWriter from the test's thread and checks which of them run, in what
 * order, on which thread, and when their outcomes are reported. Several tests hold the writer's
 * thread inside its first write at a Gate, queue more behind it, then open the gate and flush, so
 * the result does not depend on timing. What the writes record is read after a flush, a finished
 * count or the writer's destruction, or under a lock, which is why most of it needs no mutex.
 */
#include "platform/storage/save_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/failing_file_layer.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

// A write that waits at a gate until the test opens it, so the writer is busy on purpose.
struct Gate {
    std::promise<void> open;
    // Must stay below open, since members are set up in the order they are declared and this one
    // takes its future from it.
    std::shared_future<void> opened = open.get_future().share();
    // Set by the write once it is inside, so the test knows the writer is busy. A promise can be
    // set only once, so a gate serves a single write.
    std::promise<void> reached;
};

TEST(SaveWriter, ABurstForOneFileWritesTheNewestOnceTheWriterIsFree) {
    SaveWriter writer(true);
    Gate gate;
    std::vector<int> written;  // only the writer's thread adds, and the test reads after a flush
    std::vector<int> reported;
    writer.write("a", [&] {
        gate.reached.set_value();
        gate.opened.wait();
        written.push_back(0);
        return FileResult::success();
    });
    // Without this wait the first write might still be in the queue, and the next one for "a"
    // would replace it instead of lining up behind it.
    gate.reached.get_future().wait();
    // The first write is under way: these pile up behind it, each in place of the one before.
    for (int i = 1; i <= 5; ++i)
        writer.write(
            "a",
            [&written, i] {
                written.push_back(i);
                return FileResult::success();
            },
            [&reported, i](const FileResult&) { reported.push_back(i); });
    gate.open.set_value();
    writer.flush();
    // Writes 1 to 4 were replaced while waiting, so they neither run nor report, and the count of
    // writes done leaves them out. Write 0 ran but was given no report function.
    EXPECT_EQ(written, (std::vector<int>{0, 5}));
    EXPECT_EQ(reported, (std::vector<int>{5}));
    EXPECT_EQ(writer.writesDone(), 2u);
}

TEST(SaveWriter, FilesDoNotReplaceEachOtherAndEachKeepsItsPlaceInLine) {
    SaveWriter writer(true);
    Gate gate;
    std::vector<std::string> written;
    writer.write("busy", [&] {
        gate.reached.set_value();
        gate.opened.wait();
        return FileResult::success();
    });
    gate.reached.get_future().wait();
    for (const char* what : {"s.ave 1", "settings.txt 1", "s.ave 2"}) {
        const std::string text = what;
        // The file name is the part before the space, so "s.ave 1" and "s.ave 2" share a place in
        // the queue while "settings.txt 1" has its own.
        writer.write(text.substr(0, text.find(' ')), [&written, text] {
            written.push_back(text);
            return FileResult::success();
        });
    }
    gate.open.set_value();
    writer.flush();
    // The second s.ave takes over the place of the first, and so runs before settings.txt although
    // it was queued after it.
    EXPECT_EQ(written, (std::vector<std::string>{"s.ave 2", "settings.txt 1"}));
}

TEST(SaveWriter, OutcomesComeBackOnTheGameThreadOnlyWhenAsked) {
    SaveWriter writer(true);
    const std::thread::id game = std::this_thread::get_id();
    std::thread::id writtenOn, reportedOn;
    std::string error;
    writer.write(
        "s.ave",
        [&] {
            writtenOn = std::this_thread::get_id();
            return FileResult::failure("disk full");
        },
        [&](const FileResult& r) {
            reportedOn = std::this_thread::get_id();
            error = r.error;
        });
    while (writer.writesDone() == 0) std::this_thread::yield();
    EXPECT_TRUE(error.empty());  // done, but not reported until the game asks
    // Report functions run inside this call, on the thread that makes it, so they can touch the
    // game's state without a lock.
    writer.report();
    EXPECT_NE(writtenOn, game);
    EXPECT_EQ(reportedOn, game);
    EXPECT_EQ(error, "disk full");
}

TEST(SaveWriter, AThrowingWriteIsAFailureAndTheWriterGoesOn) {
    SaveWriter writer(true);
    std::string first;
    bool second = false;
    // An exception that left the writer's thread would end the whole program. It has to be caught
    // there and turned into a failed result that carries the exception's text.
    writer.write(
        "a", []() -> FileResult { throw std::runtime_error("out of memory"); },
        [&](const FileResult& r) { first = r.error; });
    writer.write("b", [&] {
        second = true;
        return FileResult::success();
    });
    writer.flush();
    EXPECT_EQ(first, "out of memory");
    EXPECT_TRUE(second);
}

TEST(SaveWriter, WhatIsWaitingIsWrittenWhenTheWriterGoes) {
    Gate gate;
    // Declared outside the block because the writer's destructor still runs the waiting write and
    // its report, and both change these counters.
    int written = 0, reported = 0;
    {
        SaveWriter writer(true);
        writer.write("a", [&] {
            gate.reached.set_value();
            gate.opened.wait();
            return FileResult::success();
        });
        gate.reached.get_future().wait();
        writer.write(
            "b",
            [&] {
                ++written;
                return FileResult::success();
            },
            [&](const FileResult&) { ++reported; });
        // The gate has to open before the block ends: the destructor waits for the queue, which
        // cannot move while the first write is held.
        gate.open.set_value();
    }
    EXPECT_EQ(written, 1);
    EXPECT_EQ(reported, 1);
}

TEST(SaveWriter, WithoutABackgroundThreadEachWriteIsDoneAndReportedAtOnce) {
    SaveWriter writer(false);
    const std::thread::id game = std::this_thread::get_id();
    std::thread::id writtenOn;
    bool reported = false;
    writer.write(
        "a",
        [&] {
            writtenOn = std::this_thread::get_id();
            return FileResult::success();
        },
        [&](const FileResult&) { reported = true; });
    // Checked with no flush or report in between: without a thread, write() does not return until
    // the write and its report have both run.
    EXPECT_EQ(writtenOn, game);
    EXPECT_TRUE(reported);
    EXPECT_EQ(writer.writesDone(), 1u);
}

// The span borrows the string's bytes and does not own them. A temporary string lives until the
// end of the statement, which is enough for a keep() call because that copies them.
std::span<const uint8_t> bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string fileText(const std::string& path) {
    const std::vector<uint8_t> b = test::fileBytes(path);
    return {b.begin(), b.end()};
}

// The real file system, where the first write waits at a gate, and each write's bytes are noted
// as they go to the disk (after the gate: what the game did meanwhile shows).
class GatedFileLayer : public FileLayer {
public:
    Gate gate;
    std::mutex mutex;
    std::vector<std::string> written;

    int write(int fd, const uint8_t* data, size_t size, size_t& done) override {
        if (first_) {
            // Cleared before the wait so that later writes pass straight through; setting the
            // gate's promise a second time would throw.
            first_ = false;
            gate.reached.set_value();
            gate.opened.wait();
        }
        {
            // The lock is taken after the gate, so the mutex is not held while the writer waits.
            std::lock_guard lock(mutex);
            // One entry is added for each call, with the size asked for, so an entry matches a
            // whole save only while the save goes out in a single call.
            written.emplace_back(reinterpret_cast<const char*>(data), size);
        }
        return FileLayer::write(fd, data, size, done);
    }

private:
    bool first_ = true;
};

// A kept write's report is a plain function: what it saw goes here.
std::vector<std::pair<int, std::string>> g_keptReports;
void noteKeptReport(const std::string&, int detail, const FileResult& r) {
    g_keptReports.emplace_back(detail, r.error);
}

TEST(SaveWriter, AKeptWriteTakesTheNewestBytesAndTheCopyBeingWrittenStaysAsItWas) {
    test::TempFolder dir;
    const std::string path = dir.file("s.ave");
    GatedFileLayer layer;
    SaveWriter writer(true);
    // The list is global and outlives each test, so a test that uses it starts by emptying it.
    g_keptReports.clear();
    std::string text = "first save";
    writer.keep({path, bytes(text), false, &layer}, noteKeptReport, 1);
    // The bytes are noted only after the gate opens, so if the writer still looked at the caller's
    // string, ten x's would show up in place of "first save".
    text.assign(text.size(), 'x');  // the caller's bytes are its own again once keep() returns
    layer.gate.reached.get_future().wait();
    // The first is being written: the next saves fill the other copy, each in place of the last.
    for (int i = 2; i <= 3; ++i) {
        text = i == 2 ? "second" : "third save, longer than the first";
        writer.keep({path, bytes(text), false, &layer}, noteKeptReport, i);
    }
    layer.gate.open.set_value();
    writer.flush();
    EXPECT_EQ(layer.written, (std::vector<std::string>{"first save", "third save, longer than the first"}));
    EXPECT_EQ(fileText(path), "third save, longer than the first");
    // The first save had started, so it is still written and reported. The second was replaced
    // while waiting and leaves no report.
    EXPECT_EQ(g_keptReports, (std::vector<std::pair<int, std::string>>{{1, ""}, {3, ""}}));
}

TEST(SaveWriter, AKeptWriteOfSeveralFilesReplacesTheirWaitingWritesAndStopsAtAFailure) {
    test::TempFolder dir;
    const std::string a = dir.file("a"), b = dir.file("b"), c = dir.file("c"), key = dir.file("key");
    SaveWriter writer(true);
    g_keptReports.clear();
    Gate gate;
    writer.write("busy", [&] {
        gate.reached.set_value();
        gate.opened.wait();
        return FileResult::success();
    });
    gate.reached.get_future().wait();
    for (const std::string* path : {&a, &b, &c}) writer.keep({*path, bytes("waiting")}, noteKeptReport, 1);
    // The writer's thread uses this layer during the group write, so it has to live until the
    // flush returns.
    test::FailingFileLayer full;
    full.failAt = test::FailingFileLayer::Step::Write;
    const std::string aText = "a, together", bText = "b", cText = "c, together";
    // Parts are written in order and only b goes through the full disk: a is replaced, b fails,
    // and c is not attempted.
    const SaveWriter::FilePart parts[] = {
        {a, bytes(aText)}, {b, bytes(bText), false, &full}, {c, bytes(cText)}};
    writer.keepTogether(key, parts, noteKeptReport, 7);
    gate.open.set_value();
    writer.flush();
    EXPECT_EQ(fileText(a), "a, together");
    EXPECT_FALSE(std::filesystem::exists(b));  // the part that failed
    EXPECT_FALSE(std::filesystem::exists(c));  // its waiting write made old, and not reached
    // The group reports once, for all its parts. The three waiting writes it replaced, queued with
    // detail 1, report nothing.
    ASSERT_EQ(g_keptReports.size(), 1u);
    EXPECT_EQ(g_keptReports[0].first, 7);
    EXPECT_NE(g_keptReports[0].second.find("cannot write"), std::string::npos) << g_keptReports[0].second;
}

}  // namespace
}  // namespace mw
