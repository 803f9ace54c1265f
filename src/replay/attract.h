#pragma once
#include <cstdint>

namespace mw {

// Whether the intro's attract mode is playing, and what: the best run's replay, or the bot's
// climb when there is no best run yet. Read by the state report and by the game scene, which
// keeps its intro card over a demo's climb. Kept by the game the show plays behind.
struct Attract {
    bool playing = false;
    bool bestRun = false;
    // The show's own game: the score of its run and the frames it has run, as of its last frame.
    int score = 0;
    std::uint64_t frame = 0;
};

}  // namespace mw
