#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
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

    // The saves the game makes again and again (a coin, a level, a changed setting) go through
    // copies the writer keeps for each file, so that once those have grown to the file's size a
    // save allocates nothing, on either thread: the caller's bytes are copied into the file's
    // next copy (its storage reused), and the writer swaps that with the copy it writes from as
    // it begins. A part is a file written atomically with the bytes, or a file removed.
    struct FilePart {
        const std::string& path;
        std::span<const uint8_t> bytes;
        bool remove = false;
        FileLayer* files = nullptr;  // none: the system's, as the write happens
    };
    // The outcome of a kept write, on the game's thread, with the `detail` it was asked with.
    using KeptReport = void (*)(const std::string& path, int detail, const FileResult& result);
    // Writes `bytes` to `part.path` like write(): in place of a write of that file still waiting.
    void keep(const FilePart& part, KeptReport report = nullptr, int detail = 0);
    // One write that changes several files (each kept whole as the write goes: see the caller):
    // the parts in turn, stopping at the first that fails, queued under `key`. It takes the place
    // of the waiting writes of every part's file, and writes of them asked for later come after it.
    void keepTogether(const std::string& key, std::span<const FilePart> parts, KeptReport report = nullptr,
                      int detail = 0);
    // Makes the kept copies for `key` ahead of its first save (as its file is opened): `parts`
    // parts of `bytes` bytes each, so that the first saves of a run allocate nothing either.
    void prepare(const std::string& key, std::size_t parts, std::size_t bytes);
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
    // Writes asked for so far, on the game's thread (replaced ones counted).
    std::size_t writesAsked() const { return writesAsked_; }

private:
    // What the writer keeps for one key: the parts as last asked for (`next`), and the copy it
    // writes from (`writing`), swapped with `next` under the lock as a write of them begins.
    struct KeptPart {
        std::string path;
        std::vector<uint8_t> bytes;
        bool remove = false;
        FileLayer* files = nullptr;
    };
    struct KeptParts {
        std::vector<KeptPart> parts;
        std::size_t count = 0;
        KeptReport report = nullptr;
        int detail = 0;
        void take(std::span<const FilePart> from, KeptReport r, int d);
        void makeRoomLike(const KeptParts& other);  // no more than a growing file asks
        void swap(KeptParts& other) noexcept;
    };
    struct Kept {
        std::string key;
        KeptParts next, writing;
    };
    struct Job {
        std::string path;  // none for a kept write: its key
        Write write;
        Report report;
        Kept* kept = nullptr;
        const std::string& key() const { return kept ? kept->key : path; }
    };
    struct Outcome {
        Report report;
        KeptReport keptReport = nullptr;
        const std::string* keptPath = nullptr;
        int detail = 0;
        FileResult result;
    };
    // How often an idle writer looks for work: a save reaches the disk at most this much later.
    static constexpr std::chrono::milliseconds kLookEvery{25};
    template <class Body>
    FileResult run(const Body& body);
    static FileResult writeParts(std::span<const FilePart> parts);
    static FileResult writeParts(const KeptParts& kept);
    Kept& keptFor(const std::string& key, bool& made);  // under the lock
    void queue(Job job, bool inPlace);                  // under the lock
    void keepWrite(const std::string& key, std::span<const FilePart> parts, KeptReport report, int detail,
                   bool inPlace);
    void work();

    const bool background_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a job queued, or the writer stops
    std::condition_variable idle_;  // a job done
    std::vector<Job> waiting_;      // oldest first, one a file
    std::vector<Outcome> done_;
    std::vector<Outcome> reporting_;  // done_'s outcomes being reported; its storage kept
    bool inReport_ = false;
    std::vector<std::unique_ptr<Kept>> kept_;  // one a key, kept as long as the writer
    bool busy_ = false;
    bool stopping_ = false;
    std::size_t writesDone_ = 0;
    std::size_t writesAsked_ = 0;
    Guard guard_;             // set before the first write; read by whichever thread writes
    std::string stoppedFor_;  // the guard's reason, once it gave one (the writing thread's)
    std::thread thread_;      // last: it starts once everything above is ready
};

}  // namespace mw
