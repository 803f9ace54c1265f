/*
 * Tests how queued writes are ordered, replaced and reported when a background thread does the
 * work. Several tests hold that thread inside a first write with a Gate, queue more behind it,
 * open the gate and then flush, which makes the outcome independent of timing. Work runs on the
 * writer's thread, while outcome callbacks run on the thread that calls report or flush. The last
 * test covers the mode without a thread.
 */
#include "platform/storage/save_writer.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

namespace mw {
namespace {

// A write that waits at a gate until the test opens it, so the writer is busy on purpose.
struct Gate {
    std::promise<void> open;
    // Taken from open, so it has to be declared after it.
    std::shared_future<void> opened = open.get_future().share();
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
    // Without this wait the first write might still be queued, and the next one for "a" would
    // replace it.
    gate.reached.get_future().wait();
    // The first write is under way: these pile up behind it, each in place of the one before.
    for (int i = 1; i <= 5; ++i)
        writer.write(
            "a",
            [&written, i] {
                // The number is captured by value, as the loop has moved on by the time this runs.
                written.push_back(i);
                return FileResult::success();
            },
            [&reported, i](const FileResult&) { reported.push_back(i); });
    gate.open.set_value();
    writer.flush();
    EXPECT_EQ(written, (std::vector<int>{0, 5}));
    // Replaced writes are dropped along with their callbacks, so only the fifth is reported.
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
        writer.write(text.substr(0, text.find(' ')), [&written, text] {
            written.push_back(text);
            return FileResult::success();
        });
    }
    gate.open.set_value();
    writer.flush();
    // The second "s.ave" takes over the place of the first, ahead of the settings, instead of
    // going to the back.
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
    writer.report();
    EXPECT_NE(writtenOn, game);
    EXPECT_EQ(reportedOn, game);
    EXPECT_EQ(error, "disk full");
}

TEST(SaveWriter, AThrowingWriteIsAFailureAndTheWriterGoesOn) {
    SaveWriter writer(true);
    std::string first;
    bool second = false;
    // The text of the exception becomes the error of the result.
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
    // Declared outside the writer's scope because the destructor still runs callbacks that use
    // them.
    Gate gate;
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
        // Must come before the scope ends, or the destructor would wait for a write that never
        // finishes.
        gate.open.set_value();
    }
    EXPECT_EQ(written, 1);
    // Nobody called report or flush, so the destructor delivered this outcome itself.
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
    // No flush is needed: write returns only after both callbacks have run on the calling thread.
    EXPECT_EQ(writtenOn, game);
    EXPECT_TRUE(reported);
    EXPECT_EQ(writer.writesDone(), 1u);
}

}  // namespace
}  // namespace mw
