#pragma once
#include <cstdint>

namespace mw {

// Where a runtime's counters and clocks stand as a run begins, exactly: what a run that begins
// in the middle of a launch takes over from the launch before it (beside its files).
struct RunMark {
    std::uint64_t seed = 0;  // the run's own random numbers start from it
    std::uint64_t frameCount = 0, physicsSteps = 0;
    double gameClock = 0, realClock = 0, steppedClock = 0, physicsLeftover = 0;
    float timeScale = 1;
    std::uint32_t emitters = 0;  // particle emitters numbered so far
    // The wall clock: real seconds of frames since the launch's start, and how far it was moved.
    double wallFrames = 0, wallOffset = 0;
};

}  // namespace mw
