#include "platform/storage/save_writer.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace mw {

SaveWriter::SaveWriter(bool background)
#ifdef MOONWARD_NO_THREADS
    : background_(false) {
    (void)background;
#else
    : background_(background) {
    if (background_) thread_ = std::thread([this] { work(); });
#endif
}

SaveWriter::~SaveWriter() {
    flush();
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
}

void SaveWriter::setGuard(Guard guard) {
    flush();
    std::lock_guard lock(mutex_);
    guard_ = std::move(guard);
}

FileResult SaveWriter::run(const Write& write) {
    if (stoppedFor_.empty() && guard_) stoppedFor_ = guard_();
    if (!stoppedFor_.empty()) return FileResult::failure(stoppedFor_);
    // A write that throws (memory ran out while encoding) is a failed save, not a lost writer.
    try {
        return write();
    } catch (const std::exception& e) {
        return FileResult::failure(e.what());
    } catch (...) {
        return FileResult::failure("the write stopped with an error");
    }
}

void SaveWriter::write(const std::string& path, Write write, Report report) {
    if (!background_) {
        const FileResult result = run(write);
        {
            std::lock_guard lock(mutex_);
            ++writesDone_;
        }
        if (report) report(result);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        auto same =
            std::find_if(waiting_.begin(), waiting_.end(), [&](const Job& j) { return j.path == path; });
        if (same != waiting_.end()) {
            same->write = std::move(write);
            same->report = std::move(report);
        } else {
            waiting_.push_back({path, std::move(write), std::move(report)});
        }
    }
    // No wake-up call: waking a sleeping thread is a system call in the middle of the frame. The
    // writer looks for work on its own every kLookEvery (flush() wakes it at once).
}

void SaveWriter::writeTogether(const std::string& key, const std::vector<std::string>& paths, Write write,
                               Report report) {
    if (background_) {
        std::lock_guard lock(mutex_);
        std::erase_if(waiting_, [&](const Job& j) {
            return std::find(paths.begin(), paths.end(), j.path) != paths.end();
        });
    }
    this->write(key, std::move(write), std::move(report));
}

void SaveWriter::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!wake_.wait_for(lock, kLookEvery, [this] { return stopping_ || !waiting_.empty(); })) continue;
        if (waiting_.empty()) return;  // stopping, and nothing left to write
        Job job = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        busy_ = true;
        lock.unlock();
        FileResult result = run(job.write);
        lock.lock();
        busy_ = false;
        ++writesDone_;
        done_.push_back({std::move(job.report), std::move(result)});
        idle_.notify_all();
    }
}

void SaveWriter::flush() {
    if (background_) {
        std::unique_lock lock(mutex_);
        wake_.notify_one();  // what waits is written now, not at the writer's next look
        idle_.wait(lock, [this] { return waiting_.empty() && !busy_; });
    }
    report();
}

void SaveWriter::report() {
    // Taken out first: a report may save again (or flush) without disturbing this one.
    std::vector<Outcome> ready;
    {
        std::lock_guard lock(mutex_);
        if (done_.empty()) return;
        ready.swap(done_);
    }
    for (Outcome& o : ready)
        if (o.report) o.report(o.result);
}

std::size_t SaveWriter::writesDone() const {
    std::lock_guard lock(mutex_);
    return writesDone_;
}

}  // namespace mw
