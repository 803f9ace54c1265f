#pragma once
#include <string>

namespace mw {

class Runtime;

// Registers the game's scenes with the runtime: 0, the game scene; 1, the skin screen.
void registerGameScenes(Runtime& runtime);

// The observable state of the game as one JSON object (the driver's `state` line).
std::string describeState(Runtime& runtime);

}  // namespace mw
