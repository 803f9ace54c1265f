#pragma once
#include <utility>

#include "replay/replay.h"

namespace mw {

// The best climb this launch of the game knows: read with the best run's file at start-up,
// replaced when a climb beats it. The ghost of every run follows it; the front end writes the
// new best run's replay when `newBest` is set.
struct BestRun {
    GhostTrack track;
    bool newBest = false;

    void offer(GhostTrack climb) {
        track = std::move(climb);
        newBest = true;
    }
};

}  // namespace mw
