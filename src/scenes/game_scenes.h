#pragma once
#include <memory>
#include <string>

namespace mw {

class Runtime;

// Registers the game's scenes with the runtime: 0, the game scene; 1, the skin screen.
void registerGameScenes(Runtime& runtime);

// What outlives scene loads goes back to how a fresh launch of the game finds it, so a run
// started in the same process (a replay, a test) begins as the recorded one did.
void resetLaunchState();

// Everything that outlives scene loads, and which runtime is the current one, held aside: a
// second game can run in the same process (the intro's attract mode) without either one seeing
// the other's. It starts as a fresh launch finds things; each swap() trades what it holds for
// what the process has now, so two swaps put everything back.
class LaunchState {
public:
    LaunchState();
    ~LaunchState();
    LaunchState(const LaunchState&) = delete;
    LaunchState& operator=(const LaunchState&) = delete;
    void swap();

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

// The observable state of the game as one JSON object (the driver's `state` line).
std::string describeState(Runtime& runtime);

}  // namespace mw
