/*
 * Runs the worker's loop: claim a queued run, decode its stored replay, play it in the sandbox,
 * and record either the verdict or the failure. Failing to open or migrate the database ends the
 * worker with code 1, whereas database errors inside the loop are logged and the loop goes on. The
 * stop flag is read between runs, so a run already claimed is carried through first.
 */
#include "scores/worker.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "replay/replay.h"
#include "scores/board_store.h"
#include "scores/database.h"
#include "scores/submission.h"

namespace mw::scores {

namespace {
std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

int runWorker(const WorkerOptions& options, const std::atomic<bool>& stop) {
    std::unique_ptr<Database> db;
    try {
        db = openDatabase(options.db);
        BoardStore(*db).migrate();
    } catch (const std::exception& e) {
        std::cerr << "moonward-scores worker: " << e.what() << '\n';
        return 1;
    }
    BoardStore store(*db);
    const std::string version = gameVersion();
    std::cerr << "moonward-scores worker " << getpid() << ": re-playing runs of version " << version << '\n';
    while (!stop) {
        std::optional<Job> job;
        // If claiming throws, job stays empty, so the error leads to the idle wait below and then
        // another try instead of a tight loop.
        try {
            job = store.claim(version, nowSeconds(), options.leaseSeconds, options.maxAttempts);
        } catch (const std::exception& e) {
            std::cerr << "moonward-scores worker: " << e.what() << '\n';
        }
        if (!job) {
            std::this_thread::sleep_for(std::chrono::duration<double>(options.idleSeconds));
            continue;
        }
        const std::optional<std::string> replay = base64Decode(job->replay, kMaxReplayBytes);
        const SandboxResult played = replay ? replayInSandbox(*replay, options.limits)
                                            : SandboxResult{std::nullopt, "the stored run is damaged"};
        try {
            // A verdict means the replay was judged, even if it was refused; without one the
            // attempt itself was lost and goes to fail.
            if (played.verdict) {
                // The player's last accepted run is fetched before finish so the two replays can
                // be compared. With no earlier run, or one that does not decode, the flag passed
                // is false.
                const std::optional<std::string> last = store.lastAccepted(job->playerId);
                const std::optional<std::string> lastBytes =
                    last ? base64Decode(*last, kMaxReplayBytes) : std::nullopt;
                store.finish(*job, *played.verdict, lastBytes && replay && continuesRun(*lastBytes, *replay),
                             nowSeconds());
            } else
                store.fail(*job, played.failure, nowSeconds());
        } catch (const std::exception& e) {
            std::cerr << "moonward-scores worker: " << e.what() << '\n';
        }
        // Reports what the sandbox returned, even when storing it has just thrown.
        std::cerr << "moonward-scores worker " << getpid() << ": run " << job->runId << ' '
                  << (played.verdict ? (played.verdict->outcome == ReplayVerdict::Outcome::Played
                                            ? "played to " + std::to_string(played.verdict->score)
                                            : "refused: " + played.verdict->reason)
                                     : "lost: " + played.failure)
                  << '\n';
    }
    return 0;
}

}  // namespace mw::scores
