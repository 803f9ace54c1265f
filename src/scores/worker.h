#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "scores/sandbox.h"

namespace mw::scores {

struct WorkerOptions {
    std::string db;
    SandboxLimits limits;
    // How long a taken run stays the worker's: a worker that dies mid-replay gives it back then.
    std::int64_t leaseSeconds = 900;
    std::int64_t maxAttempts = 3;
    double idleSeconds = 0.2;  // the wait between looks at an empty queue
};

// Takes queued runs of this program's version from the database, re-plays each in a sandbox and
// records the outcome, until `stop` is set. Returns the exit code.
int runWorker(const WorkerOptions& options, const std::atomic<bool>& stop);

}  // namespace mw::scores
