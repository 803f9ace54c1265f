#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "scores/replay_check.h"

namespace mw::scores {

// What one re-play may take. A run longer than an hour of play needs more than this CPU time.
struct SandboxLimits {
    int cpuSeconds = 300;
    int memoryMiB = 1024;  // the data segment: the heap and private mappings
    int wallSeconds = 600;
};

struct SandboxResult {
    std::optional<ReplayVerdict> verdict;  // none when the replay was lost
    std::string failure;                   // why, in the player's words
};

// Plays the replay in a child process under the limits, so a crash or a hostile file costs that
// child alone.
SandboxResult replayInSandbox(std::string_view replay, const SandboxLimits& limits);

// The verdict as the child hands it to its parent: one line a field.
std::string verdictText(const ReplayVerdict& v);
std::optional<ReplayVerdict> verdictFromText(std::string_view text);

}  // namespace mw::scores
