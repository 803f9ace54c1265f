#pragma once
#include <string>

namespace mw {

class Runtime;

// Registers the game's scenes with the runtime: 0, the game scene; 1, the skin screen.
void registerGameScenes(Runtime& runtime);

// What outlives scene loads goes back to how a fresh launch of the game finds it, so a run
// started in the same process (a replay, a test) begins as the recorded one did.
void resetLaunchState();

// The observable state of the game as one JSON object (the driver's `state` line).
std::string describeState(Runtime& runtime);

}  // namespace mw
