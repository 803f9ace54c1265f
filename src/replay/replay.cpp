/*
 * Finds a climb's highest point and keeps frame times as runs of equal length.
 */
#include "replay/replay.h"

#include <algorithm>

#ifndef MOONWARD_VERSION
#define MOONWARD_VERSION "unversioned"
#endif

namespace mw {

const char* gameVersion() {
    return MOONWARD_VERSION;
}

Vec2 GhostTrack::bestPoint() const {
    Vec2 best = points.empty() ? Vec2{} : points.front();
    for (const Vec2& p : points)
        if (p.y > best.y) best = p;
    return best;
}

std::uint64_t Replay::frameCount() const {
    std::uint64_t n = 0;
    for (const FrameRun& run : frames) n += run.count;
    return n;
}

void Replay::addFrame(float seconds) {
    // Equality is exact, so replayed times match the recorded ones: 0.5, 0.5, 0.25 becomes {2,
    // 0.5}, {1, 0.25}.
    if (!frames.empty() && frames.back().seconds == seconds)
        ++frames.back().count;
    else
        frames.push_back({1, seconds});
}

}  // namespace mw
