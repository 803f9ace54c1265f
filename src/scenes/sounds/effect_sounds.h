#pragma once
#include <vector>

// The recipes of the game's short sound effects. Each returns raw samples at the clip sample rate
// with its own envelope; the levels and the edge fades are set when the clips are assembled.
namespace mw::effects {

std::vector<float> jump();          // a rising blip
std::vector<float> jumpStronger();  // a whoosh with a rising pitch
std::vector<float> coin();          // a two-note chime
std::vector<float> tooManyCoins();  // a cascade of coin chimes
std::vector<float> levelUp();       // a short plucked arpeggio
std::vector<float> explosion();     // a filtered noise burst with a soft thump
std::vector<float> tick();          // a dry click
std::vector<float> win();           // a fanfare of four notes
std::vector<float> newBest();       // two bright chimes a fifth apart: the best score passed

}  // namespace mw::effects
