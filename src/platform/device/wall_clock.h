#pragma once
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "platform/scene/run_limits.h"

namespace mw {

// The local wall clock. Tests and the script's `clock +S` move it forward.
// A clock that follows the frames reads its start time plus the real time of the frames run
// since, so a recorded run and its replay see the same time of day at the same frame.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    TimePoint now() const {
        const auto base = start_ ? *start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                 std::chrono::duration<double>(framesSeconds_))
                                 : std::chrono::system_clock::now();
        return base + offset_;
    }
    // The offset stays within a hundred years either way (a step beyond goes as far as that),
    // where the time of day is still a sane date and its arithmetic cannot overflow.
    void advance(double seconds) {
        if (!std::isfinite(seconds)) return;
        offsetSeconds_ = std::clamp(offsetSeconds_ + seconds, -kMaxClockOffset, kMaxClockOffset);
        offset_ = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(offsetSeconds_));
    }
    static double secondsBetween(TimePoint from, TimePoint to) {
        return std::chrono::duration<double>(to - from).count();
    }

    // From now on the clock reads `start` plus the real time of the frames that follow.
    void followFrames(TimePoint start) {
        start_ = start;
        framesSeconds_ = 0;
    }
    bool followsFrames() const { return start_.has_value(); }
    double framesSeconds() const { return framesSeconds_; }
    double offsetSeconds() const { return offsetSeconds_; }
    // Where a run that began mid-launch had the clock: frames since the start, and moved by hand.
    void resumeAt(double framesSeconds, double offsetSeconds) {
        framesSeconds_ = framesSeconds;
        offsetSeconds_ = 0;
        advance(offsetSeconds);
    }
    // Called by the runtime with every frame's real time.
    void passFrame(double realSeconds) { framesSeconds_ += realSeconds; }

private:
    std::chrono::system_clock::duration offset_{};
    double offsetSeconds_ = 0;
    std::optional<TimePoint> start_;
    double framesSeconds_ = 0;
};

}  // namespace mw
