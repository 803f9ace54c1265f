#pragma once
#include <chrono>

namespace mw {

// The local wall clock. Tests and the script's `clock +S` move it forward.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    TimePoint now() const { return std::chrono::system_clock::now() + offset_; }
    void advance(double seconds) {
        offset_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds));
    }
    static double secondsBetween(TimePoint from, TimePoint to) {
        return std::chrono::duration<double>(to - from).count();
    }

private:
    std::chrono::system_clock::duration offset_{};
};

}  // namespace mw
