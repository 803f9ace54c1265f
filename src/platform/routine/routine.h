#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace mw {

class RoutineScheduler;
struct RoutineEntry;

// A timed routine: a C++20 coroutine returned by a component method and begun with
// Component::startRoutine. Its frame is owned by the scheduler from then on.
//   Routine FadeOut() { while (i < 1) { ...; co_await waitEndOfFrame(); } }
// Routines take their arguments by value; a capturing lambda is never a routine.
class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Coroutine frames come from a small free list, so starting a routine in play costs no
        // trip to the heap once the game has warmed up.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

// A stop handle for a begun routine. Stopping a finished routine, or through an empty handle,
// does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}
    void stop() const;
    bool running() const;
    explicit operator bool() const { return id_ != 0; }
    std::uint64_t id() const { return id_; }

private:
    RoutineScheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

enum class WaitKind { None, Frame, EndOfFrame, GameSeconds, RealSeconds };

// What a routine is suspended on.
struct Wait {
    WaitKind kind;
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline Wait waitFrame() {
    return {WaitKind::Frame};
}
inline Wait waitEndOfFrame() {
    return {WaitKind::EndOfFrame};
}
inline Wait waitSeconds(float s) {
    return {WaitKind::GameSeconds, s};
}  // game time: stretched by the time scale
inline Wait waitRealSeconds(float s) {
    return {WaitKind::RealSeconds, s};
}

}  // namespace mw
