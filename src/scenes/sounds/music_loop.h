#pragma once
#include <cstdint>
#include <vector>

namespace mw::music {

// The background tune: eight calm bars of a warm pad, a soft bass and a plucked melody with a
// light echo. Its last sample runs into its first, so it can loop for as long as the game runs.
// Returned at its natural level; the mix level is set when the clips are assembled.
// Its pad is made in `stretches` stretches side by side, each on a thread of its own (one thread
// without threads): every sample is the same however many there are.
std::vector<float> backgroundLoop(int stretches = 4);

// Length of the loop in samples: eight bars of four beats at 80 beats a minute (24 s).
int loopLength();
int barLength();

// The order the music player walks the eight bars in: six passes of the tune, each its own
// arrangement of its two-bar phrases and all ending on the cadence of its last two bars, so the
// tune comes round only after 48 bars (144 s).
std::vector<std::uint8_t> arrangement();

}  // namespace mw::music
