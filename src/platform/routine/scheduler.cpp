/*
 * Runs coroutines step by step: start() records a routine and runs it up to its first wait, and
 * the two resume passes continue those whose wait has come due. A wait reaches suspend() through
 * the entry pointer stored in the routine's promise. Finished and stopped entries are marked done
 * and stay listed until a pass ends with collect(), so indexes hold while routines start or stop
 * one another.
 */
#include "platform/routine/scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/device/log.h"

namespace mw {

void Wait::await_suspend(Routine::Handle h) const {
    RoutineEntry* e = h.promise().entry;
    e->scheduler->suspend(*e, kind, seconds);
}

// Returning normally sends the coroutine to its final suspend point, so resume() sees it done and
// frees it, and the error does not reach the caller of the pass.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::warning(std::string("A timed routine ended with an error: ") + ex.what());
    } catch (...) {
        Log::warning("A timed routine ended with an unknown error");
    }
}

void RoutineHandle::stop() const {
    if (scheduler_ && id_) scheduler_->stop(id_);
}

bool RoutineHandle::running() const {
    return scheduler_ && id_ && scheduler_->running(id_);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineHandle RoutineScheduler::start(Routine routine, const Component* owner) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    std::unique_ptr<RoutineEntry> entry;
    if (!spare_.empty()) {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = RoutineEntry{};
    } else {
        entry = std::make_unique<RoutineEntry>();
    }
    entry->scheduler = this;
    entry->handle = h;
    entry->owner = owner;
    entry->id = nextId_++;
    h.promise().entry = entry.get();
    // push_back below empties `entry`, so the id is copied out first.
    const std::uint64_t id = entry->id;
    entries_.push_back(std::move(entry));
    resume(entries_.size() - 1);
    return {this, id};
}

// Deadlines count from the clocks last set: with the game clock at 10.0, a 0.5 second wait is due
// in the first frame pass at 10.5 or later.
void RoutineScheduler::suspend(RoutineEntry& e, WaitKind kind, float seconds) {
    e.wait = kind;
    e.suspendedAt = phase_;
    if (kind == WaitKind::GameSeconds) e.until = gameClock_ + seconds;
    if (kind == WaitKind::RealSeconds) e.until = realClock_ + seconds;
}

void RoutineScheduler::resume(std::size_t index) {
    RoutineEntry* e = entries_[index].get();
    e->running = true;
    e->wait = WaitKind::None;
    e->handle.resume();  // may start other routines: entries_ may grow, e stays valid
    e->running = false;
    // The final suspend keeps a finished frame alive, so it is destroyed here. A routine that
    // stopped itself ends here too, once its next wait has handed control back.
    if (e->handle.done() || e->stopped) {
        e->handle.destroy();
        e->handle = {};
        e->done = true;
    }
}

// Ids are not reused although records are, so a handle to a routine collected long ago finds
// nothing.
void RoutineScheduler::stop(std::uint64_t id) {
    RoutineEntry* e = find(id);
    if (!e || e->done) return;
    e->stopped = true;
    // A suspended routine's frame can go now; one that stops itself ends at its next wait.
    if (!e->running) {
        e->handle.destroy();
        e->handle = {};
        e->done = true;
    }
}

bool RoutineScheduler::running(std::uint64_t id) const {
    const RoutineEntry* e = find(id);
    return e && !e->done && !e->stopped;
}

void RoutineScheduler::stopAllOf(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->done) stop(e->id);
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; }));
}

void RoutineScheduler::resumeFrameWaits(double gameClock, double realClock) {
    setClocks(gameClock, realClock);
    // A routine started during this pass lands at the end of the list, within reach of the loop.
    // Its wait is stamped with the raised counter, say 6 against this pass's 5, which leaves it
    // for a later pass.
    const std::uint64_t phase = phase_++;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.done || e.running || e.suspendedAt > phase) continue;
        bool due = false;
        switch (e.wait) {
            case WaitKind::Frame:
                due = true;
                break;
            case WaitKind::GameSeconds:
                due = gameClock >= e.until;
                break;
            case WaitKind::RealSeconds:
                due = realClock >= e.until;
                break;
            default:
                break;
        }
        if (due) resume(i);
    }
    collect();
}

void RoutineScheduler::resumeEndOfFrameWaits() {
    const std::uint64_t phase = phase_++;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.done || e.running || e.suspendedAt > phase || e.wait != WaitKind::EndOfFrame) continue;
        resume(i);
    }
    collect();
}

void RoutineScheduler::collect() {
    // The last entry fills the gap, so i stays put to examine it: [A done, B, C] becomes [C, B].
    // The order of resuming can therefore change.
    for (std::size_t i = 0; i < entries_.size();) {
        if (entries_[i]->done) {
            spare_.push_back(std::move(entries_[i]));
            entries_[i] = std::move(entries_.back());
            entries_.pop_back();
        } else {
            ++i;
        }
    }
}

RoutineEntry* RoutineScheduler::find(std::uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

const RoutineEntry* RoutineScheduler::find(std::uint64_t id) const {
    for (const auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

}  // namespace mw
