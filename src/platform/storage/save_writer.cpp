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
    // Room for the usual few writes at once, so the lists seldom grow in play.
    waiting_.reserve(8);
    done_.reserve(8);
    reporting_.reserve(8);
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

template <class Body>
FileResult SaveWriter::run(const Body& body) {
    if (stoppedFor_.empty() && guard_) stoppedFor_ = guard_();
    if (!stoppedFor_.empty()) return FileResult::failure(stoppedFor_);
    // A write that throws (memory ran out while encoding) is a failed save, not a lost writer.
    try {
        return body();
    } catch (const std::exception& e) {
        return FileResult::failure(e.what());
    } catch (...) {
        return FileResult::failure("the write stopped with an error");
    }
}

void SaveWriter::queue(Job job, bool inPlace) {
    if (inPlace) {
        auto same = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&](const Job& j) { return j.key() == job.key(); });
        if (same != waiting_.end()) {
            *same = std::move(job);
            return;
        }
    }
    waiting_.push_back(std::move(job));
    // No wake-up call: waking a sleeping thread is a system call in the middle of the frame. The
    // writer looks for work on its own every kLookEvery (flush() wakes it at once).
}

void SaveWriter::write(const std::string& path, Write write, Report report) {
    ++writesAsked_;
    if (!background_) {
        const FileResult result = run(write);
        {
            std::lock_guard lock(mutex_);
            ++writesDone_;
        }
        if (report) report(result);
        return;
    }
    std::lock_guard lock(mutex_);
    queue({path, std::move(write), std::move(report)}, true);
}

namespace {

// Room for a file twice its size: a record that grows a little (a new skin, another row) does
// not make a save allocate again.
void makeRoom(std::vector<uint8_t>& bytes, std::size_t size) {
    if (bytes.capacity() < size) bytes.reserve(std::max<std::size_t>(2 * size, 256));
}

}  // namespace

void SaveWriter::KeptParts::take(std::span<const FilePart> from, KeptReport r, int d) {
    if (parts.size() < from.size()) parts.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        KeptPart& to = parts[i];
        to.path = from[i].path;  // the same path each time: the storage is there already
        makeRoom(to.bytes, from[i].bytes.size());
        to.bytes.assign(from[i].bytes.begin(), from[i].bytes.end());
        to.remove = from[i].remove;
        to.files = from[i].files;
    }
    count = from.size();
    report = r;
    detail = d;
}

void SaveWriter::KeptParts::makeRoomLike(const KeptParts& other) {
    if (parts.size() < other.parts.size()) parts.resize(other.parts.size());
    for (std::size_t i = 0; i < other.parts.size(); ++i) {
        parts[i].path.reserve(other.parts[i].path.size());
        makeRoom(parts[i].bytes, other.parts[i].bytes.size());
    }
}

void SaveWriter::KeptParts::swap(KeptParts& other) noexcept {
    parts.swap(other.parts);
    std::swap(count, other.count);
    std::swap(report, other.report);
    std::swap(detail, other.detail);
}

namespace {

FileResult writePart(const std::string& path, std::span<const uint8_t> bytes, bool remove, FileLayer* files) {
    FileLayer& layer = files ? *files : FileLayer::system();
    return remove ? removeFile(path, layer) : writeFileAtomically(path, bytes, layer);
}

}  // namespace

FileResult SaveWriter::writeParts(std::span<const FilePart> parts) {
    for (const FilePart& p : parts)
        if (FileResult r = writePart(p.path, p.bytes, p.remove, p.files); !r) return r;
    return FileResult::success();
}

FileResult SaveWriter::writeParts(const KeptParts& kept) {
    for (std::size_t i = 0; i < kept.count; ++i) {
        const KeptPart& p = kept.parts[i];
        if (FileResult r = writePart(p.path, p.bytes, p.remove, p.files); !r) return r;
    }
    return FileResult::success();
}

SaveWriter::Kept& SaveWriter::keptFor(const std::string& key, bool& made) {
    made = false;
    for (const auto& k : kept_)
        if (k->key == key) return *k;
    made = true;
    kept_.push_back(std::make_unique<Kept>());
    kept_.back()->key = key;
    return *kept_.back();
}

void SaveWriter::prepare(const std::string& key, std::size_t parts, std::size_t bytes) {
    if (!background_) return;
    std::lock_guard lock(mutex_);
    bool made = false;
    Kept& kept = keptFor(key, made);
    if (!made) return;  // the writer may be using its copy
    for (KeptParts* copy : {&kept.next, &kept.writing}) {
        copy->parts.resize(parts);
        for (KeptPart& p : copy->parts) {
            p.path.reserve(key.size() + 32);  // the parts' files are the key's neighbours
            p.bytes.reserve(bytes);
        }
    }
}

void SaveWriter::keepWrite(const std::string& key, std::span<const FilePart> parts, KeptReport report,
                           int detail, bool inPlace) {
    ++writesAsked_;
    if (!background_) {
        const FileResult result = run([&] { return writeParts(parts); });
        {
            std::lock_guard lock(mutex_);
            ++writesDone_;
        }
        if (report) report(key, detail, result);
        return;
    }
    std::lock_guard lock(mutex_);
    bool first = false;
    Kept& kept = keptFor(key, first);
    // A write of these parts still waiting is replaced, so `next` is not in use: the writer
    // only reads `writing`.
    kept.next.take(parts, report, detail);
    // A new key's second copy is made as large at once (the writer cannot be using it yet), so
    // the next save, which fills it while this one is written, finds its storage there.
    if (first) kept.writing.makeRoomLike(kept.next);
    if (!inPlace) {
        std::erase_if(waiting_, [&](const Job& j) {
            return std::any_of(parts.begin(), parts.end(),
                               [&](const FilePart& p) { return p.path == j.key(); });
        });
    }
    Job job;
    job.kept = &kept;
    queue(std::move(job), inPlace);
}

void SaveWriter::keep(const FilePart& part, KeptReport report, int detail) {
    keepWrite(part.path, std::span(&part, 1), report, detail, true);
}

void SaveWriter::keepTogether(const std::string& key, std::span<const FilePart> parts, KeptReport report,
                              int detail) {
    keepWrite(key, parts, report, detail, false);
}

void SaveWriter::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!wake_.wait_for(lock, kLookEvery, [this] { return stopping_ || !waiting_.empty(); })) continue;
        if (waiting_.empty()) return;  // stopping, and nothing left to write
        Job job = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        Kept* kept = job.kept;
        // The newest parts become the ones written; the game fills the other copy meanwhile.
        if (kept) kept->writing.swap(kept->next);
        busy_ = true;
        lock.unlock();
        FileResult result = kept ? run([kept] { return writeParts(kept->writing); }) : run(job.write);
        lock.lock();
        busy_ = false;
        ++writesDone_;
        Outcome outcome;
        outcome.report = std::move(job.report);
        if (kept) {
            outcome.keptReport = kept->writing.report;
            outcome.keptPath = &kept->key;
            outcome.detail = kept->writing.detail;
        }
        outcome.result = std::move(result);
        done_.push_back(std::move(outcome));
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
    // A report may save again, or flush: what it finishes is reported by this call, after the
    // outcomes in hand (which are taken out first, so nothing disturbs them).
    if (inReport_) return;
    inReport_ = true;
    struct Done {
        bool& flag;
        std::vector<Outcome>& list;
        ~Done() {
            list.clear();  // the storage stays for the next report
            flag = false;
        }
    } done{inReport_, reporting_};
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (done_.empty()) return;
            reporting_.swap(done_);
        }
        for (Outcome& o : reporting_) {
            if (o.report) o.report(o.result);
            if (o.keptReport) o.keptReport(*o.keptPath, o.detail, o.result);
        }
        reporting_.clear();
    }
}

std::size_t SaveWriter::writesDone() const {
    std::lock_guard lock(mutex_);
    return writesDone_;
}

}  // namespace mw
