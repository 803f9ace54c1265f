#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/routine/routine.h"

namespace mw {

class Component;

struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle handle{};
    const Component* owner = nullptr;
    std::uint64_t id = 0;
    WaitKind wait = WaitKind::None;
    double until = 0;               // for the seconds waits: game or real clock value to reach
    std::uint64_t suspendedAt = 0;  // the phase counter when it suspended
    bool stopped = false;
    bool running = false;
    bool done = false;
};

// Owns every coroutine frame and resumes them on the main thread at the frame's fixed moments.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine and runs its first pass at once, up to its first wait.
    RoutineHandle start(Routine routine, const Component* owner);
    void stop(std::uint64_t id);
    bool running(std::uint64_t id) const;
    void stopAllOf(const Component* owner);
    std::size_t count() const;

    // Frame moments. The clocks are the game time (scaled) and real time since start.
    void resumeFrameWaits(double gameClock, double realClock);
    void resumeEndOfFrameWaits();

    // Called from a routine's await.
    void suspend(RoutineEntry& entry, WaitKind kind, float seconds);

    void setClocks(double gameClock, double realClock) {
        gameClock_ = gameClock;
        realClock_ = realClock;
    }

private:
    void resume(std::size_t index);
    void collect();
    RoutineEntry* find(std::uint64_t id);
    const RoutineEntry* find(std::uint64_t id) const;

    // Entries are owned records so that a routine's entry pointer stays put while others are
    // added; finished ones go back to a spare list for reuse.
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    std::vector<std::unique_ptr<RoutineEntry>> spare_;
    std::uint64_t nextId_ = 1;
    std::uint64_t phase_ = 1;
    double gameClock_ = 0;
    double realClock_ = 0;
};

}  // namespace mw
