#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/atomic_file.h"

namespace mw {

// Writes the game's files on a thread of its own, so that a save (a few flushes to disk) never
// holds up a frame. Each file has at most one write waiting: a newer one for the same file takes
// its place, so a burst of saves writes the newest contents once. Writes of one file happen in
// the order they were asked for, one at a time; what a write does to the disk is its own affair
// (the game's are atomic: a temporary file, a flush, a rename, a flush of the folder).
//
// Queuing a write wakes nobody (waking a sleeping thread is a system call, in the middle of the
// frame): an idle writer looks for work every kLookEvery, and flush() wakes it at once.
//
// The outcome of each write comes back on the game's thread, at report() (once a frame) or at
// flush(), so the log and the game are only ever touched there. Without a background thread
// (headless runs, a build without threads) each write runs at once, in the caller.
class SaveWriter {
public:
    using Write = std::function<FileResult()>;
    using Report = std::function<void(const FileResult&)>;

    explicit SaveWriter(bool background);
    // Writes what is still waiting and reports it.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues `write` for the file at `path`, in place of one for that file not yet begun.
    // `report` gets its outcome later, on the game's thread; a replaced write is never reported.
    void write(const std::string& path, Write write, Report report = {});
    // One write that changes several files at once (each kept whole as the write goes: see the
    // caller), queued under `key`: it takes the place of the writes of those files still
    // waiting, which it makes old, and writes of them asked for later come after it.
    void writeTogether(const std::string& key, const std::vector<std::string>& paths, Write write,
                       Report report = {});
    // Asked before every write, on the thread that writes: a reason not to write any more (the
    // data folder is no longer this game's), or nothing. Once it gives one, no write happens
    // again: each is reported failed with that reason.
    using Guard = std::function<std::string()>;
    void setGuard(Guard guard);
    // Waits until every queued write has been done, then reports them.
    void flush();
    // Reports the writes finished since the last report.
    void report();

    bool background() const { return background_; }
    // Writes done so far (replaced ones not counted).
    std::size_t writesDone() const;

private:
    struct Job {
        std::string path;
        Write write;
        Report report;
    };
    struct Outcome {
        Report report;
        FileResult result;
    };
    // How often an idle writer looks for work: a save reaches the disk at most this much later.
    static constexpr std::chrono::milliseconds kLookEvery{25};
    FileResult run(const Write& write);
    void work();

    const bool background_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a job queued, or the writer stops
    std::condition_variable idle_;  // a job done
    std::vector<Job> waiting_;      // oldest first, one a file
    std::vector<Outcome> done_;
    bool busy_ = false;
    bool stopping_ = false;
    std::size_t writesDone_ = 0;
    Guard guard_;             // set before the first write; read by whichever thread writes
    std::string stoppedFor_;  // the guard's reason, once it gave one (the writing thread's)
    std::thread thread_;      // last: it starts once everything above is ready
};

}  // namespace mw
