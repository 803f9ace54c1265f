#pragma once
#include <vector>

namespace mw::music {

// The background tune: eight calm bars of a warm pad, a soft bass and a plucked melody with a
// light echo. Its last sample runs into its first, so it can loop for as long as the game runs.
// Returned at its natural level; the mix level is set when the clips are assembled.
std::vector<float> backgroundLoop();

// Length of the loop in samples: eight bars of four beats at 80 beats a minute (24 s).
int loopLength();

}  // namespace mw::music
