// The world board's figures, each against an anchor measured in the same run:
// - a run re-played and verified (in-process, and in the sandboxed child the workers use) against
//   the game playing the same run live, headless, and against the game's own replay of it;
// - board reads (the top ten, a player's rank, the ranks around a player) a second from SQLite
//   and, with MOONWARD_BENCH_POSTGRES set to a connection string, from PostgreSQL, against the
//   least a statement costs there (SELECT 1).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/script.h"
#include "app/session.h"
#include "platform/device/log.h"
#include "replay/replay_file.h"
#include "scores/board_store.h"
#include "scores/database.h"
#include "scores/replay_check.h"
#include "scores/sandbox.h"
#include "scores/secrets.h"
#include "smoke.h"

namespace {

using namespace mw;
using namespace mw::scores;
using Clock = std::chrono::steady_clock;

// Takes its own copy, so sorting leaves the caller's order alone. The list must not be empty. With
// an even count the upper of the two middle values is returned: four values give index 2, the
// third smallest.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Seconds of one call, the median of `times`.
double timeOf(int times, const std::function<void()>& f) {
    std::vector<double> seconds;
    for (int i = 0; i < times; ++i) {
        const auto start = Clock::now();
        f();
        // The clock is read before push_back runs, so growing the vector falls outside the sample.
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return median(seconds);
}

// With the fixed seed in playLive, this script makes each repetition play the same run, which the
// replay timings depend on.
const char* kRun = "frames 30\ntap 540 200\nautoplay on\nseconds 40\nautoplay off\nseconds 8\n";

// Plays the run live, headless, in a fresh folder; returns its replay.
std::string playLive(const std::filesystem::path& folder) {
    // Each repetition must start without the save data the previous one left, or the runs could
    // differ.
    std::filesystem::remove_all(folder);
    CommandLine options;
    options.headless = true;
    options.seed = 3;
    options.seedGiven = true;
    options.dataDir = folder.string();
    std::ostringstream out, err;
    int code = 0;
    auto session = Session::open(options, std::nullopt, out, err, code);
    session->driver().run(parseScript(kRun).commands);
    // Opening the session, parsing the script and encoding the replay all count towards the live
    // time, not just the frames.
    return encodeReplay(session->recorder().replay());
}

// Decoding and opening the session are timed too, which mirrors what playLive includes.
void playBack(const std::string& bytes) {
    std::ostringstream out, err;
    int code = 0;
    CommandLine options;
    options.headless = true;
    auto session = Session::open(options, decodeReplay(bytes).replay, out, err, code);
    session->playReplay();
}

void boardReads(const char* label, Database& db) {
    BoardStore store(db);
    store.migrate();
    const int players = bench::smoke() ? 1000 : 20000;
    std::vector<std::string> ids;
    // A database that already holds enough players, as one that outlives the run may, is not
    // filled again.
    if (store.players(true) < players) {
        // One transaction around the whole fill, so the rows do not each pay for a commit of their
        // own.
        Transaction t(db);
        for (int i = 0; i < players; ++i) {
            const std::string id = *randomHex(16);
            // 7919 shares no factor with 100000, so the scores are all different and do not follow
            // insertion order: i = 12 gives 95028, i = 13 gives 2947.
            db.execute(
                "INSERT INTO players (id, secret_hash, name, created, fresh_start, best_score, best_level,"
                " best_at) VALUES (?1, ?2, ?3, 0, 1, ?4, 1, ?5)",
                {id, secretHash(id), std::string("Player ") + std::to_string(i),
                 std::int64_t{(i * 7919) % 100000}, std::int64_t{i}});
        }
        t.commit();
    }
    // The ids are random, so the first hundred by id are players scattered over the ranking.
    for (const auto& row : db.query("SELECT id FROM players ORDER BY id LIMIT 100"))
        ids.push_back(asText(row[0]));
    const int reads = bench::smoke() ? 100 : 2000;
    // Shared by the two player reads, which cycle through the ids: 2000 reads ask for each of 100
    // players 20 times.
    size_t next = 0;
    const double anchor = timeOf(reads, [&] { db.query("SELECT 1"); });
    const double top = timeOf(reads, [&] { store.top(true, 10, 0); });
    const double rank = timeOf(reads, [&] { store.player(ids[next++ % ids.size()]); });
    const double around = timeOf(reads, [&] { store.around(ids[next++ % ids.size()], 5); });
    // The rates are the inverse of a median time, and each x is a cost relative to SELECT 1: 50 us
    // against 10 us prints 20000/s and x5.0.
    std::printf(
        "%s, %d players: SELECT 1 %.0f/s; top ten %.0f/s (x%.1f); a player's rank %.0f/s (x%.1f);"
        " the ranks around a player %.0f/s (x%.1f)\n",
        label, players, 1 / anchor, 1 / top, top / anchor, 1 / rank, rank / anchor, 1 / around,
        around / anchor);
}

}  // namespace

int main() {
    Log::setSink([](LogLevel, std::string_view) {});
    const auto folder =
        std::filesystem::temp_directory_path() / ("moonward-bench-scores-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const int times = bench::smoke() ? 1 : 5;
    std::string replay;
    // Has to come first: the replay kept from the last repetition is the input of the three
    // timings below.
    const double live = timeOf(times, [&] { replay = playLive(folder / "live"); });
    const double plain = timeOf(times, [&] { playBack(replay); });
    ReplayVerdict verdict;
    const double verified = timeOf(times, [&] { verdict = replayRun(replay); });
    SandboxResult boxed;
    const double sandboxed = timeOf(times, [&] { boxed = replayInSandbox(replay, SandboxLimits{}); });
    // Frames at 60 a second: 2910 frames are 48.5 s of play.
    const double playSeconds = static_cast<double>(decodeReplay(replay).replay->frameCount()) / 60.0;
    std::printf("a run of %.0f s of play (score %d, %zu bytes of replay):\n", playSeconds, verdict.score,
                replay.size());
    std::printf("  the game playing it live, headless: %.1f ms (%.0fx real time)\n", live * 1000,
                playSeconds / live);
    std::printf("  the game's own replay of it:        %.1f ms (x%.2f of live)\n", plain * 1000,
                plain / live);
    std::printf("  verified in-process:                %.1f ms (x%.2f of live)\n", verified * 1000,
                verified / live);
    // Runs are checked one after another, so the rates are for a single worker: 48 s of play
    // checked in 0.2 s is 5 runs a second and 240 hours an hour.
    std::printf(
        "  verified in the sandbox (a worker): %.1f ms (x%.2f of live): %.1f runs a second a core,"
        " %.0f hours of play an hour a core\n",
        sandboxed * 1000, sandboxed / live, 1 / sandboxed, playSeconds / sandboxed);
    // A sandbox that returned no verdict is reported here as well, and is tested first so that the
    // score is read only when there is one.
    if (!boxed.verdict || boxed.verdict->score != verdict.score)
        std::printf("  (the sandbox's verdict differs!)\n");

    {
        // The block ends before the folder is removed, so the database is closed by then.
        auto sqlite = openDatabase((folder / "bench.db").string());
        boardReads("SQLite", *sqlite);
    }
    if (const char* pg = std::getenv("MOONWARD_BENCH_POSTGRES")) {
        // The players inserted here are committed and stay in that database after the run.
        auto postgres = openDatabase(pg);
        boardReads("PostgreSQL", *postgres);
    } else {
        std::printf("PostgreSQL: set MOONWARD_BENCH_POSTGRES (bench/scores_postgres.py starts one)\n");
    }
    std::filesystem::remove_all(folder);
    return 0;
}
