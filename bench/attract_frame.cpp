// A frame of the title screen's show (the attract mode), with the bot climbing and with the
// best run playing, and the heap allocations of its steady frames (the goal is none).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "app/attract_mode.h"
#include "app/script.h"
#include "app/session.h"
#include "counted_allocations.h"
#include "game/game_launch.h"
#include "platform/device/log.h"
#include "replay/attract.h"
#include "smoke.h"

namespace {

// A headless game with the show, on a throwaway data folder, left on the title until it plays.
struct Show {
    explicit Show(bool bestRun) {
        folder = std::filesystem::temp_directory_path() /
                 ("moonward-bench-attract-" + std::to_string(::getpid()) + (bestRun ? "-best" : "-bot"));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "settings.txt") << "new_tutorial=1\n";
        mw::Log::setSink({});
        if (bestRun)
            open(false)->driver().run(
                mw::parseScript("autoplay on\nseconds 30\nautoplay off\nrelease\nseconds 12\n").commands);
        session = open(true);
        session->driver().run(mw::parseScript("seconds 20.5\n").commands);
        // Past the demo's first seconds, as a steady climb.
        session->driver().runFrames(120);
    }
    ~Show() {
        session.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::unique_ptr<mw::Session> open(bool attract) {
        mw::CommandLine options;
        options.headless = true;
        options.attract = attract;
        options.dataDir = folder.string();
        options.seed = 3;
        options.seedGiven = true;
        int code = 0;
        return mw::Session::open(options, std::nullopt, out, out, code);
    }
    bool playing() { return session->attract() && session->attract()->playing(); }

    std::filesystem::path folder;
    std::ostringstream out;
    std::unique_ptr<mw::Session> session;
};

double g_allocsPerFrame[2] = {-1, -1};

void AttractFrame(benchmark::State& state) {
    const bool bestRun = state.range(0) != 0;
    Show show(bestRun);
    if (!show.playing() || mw::gameLaunch(show.session->runtime()).values.attract.bestRun != bestRun) {
        state.SkipWithError("the show did not start");
        return;
    }
    long long frames = 0;
    const long long before = bench::allocations();
    for (auto _ : state) {
        // A best run that is over starts again, which builds a new game: not a steady frame.
        show.session->driver().runFrames(1);
        ++frames;
    }
    const long long allocs = bench::allocations() - before;
    g_allocsPerFrame[bestRun] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = g_allocsPerFrame[bestRun];
    state.SetLabel(mw::gameLaunch(show.session->runtime()).values.attract.bestRun ? "best run" : "bot");
}
BENCHMARK(AttractFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (int bestRun : {0, 1})
        if (g_allocsPerFrame[bestRun] >= 0)
            std::printf("heap allocations per frame of the show (%s): %.3f\n", bestRun ? "best run" : "bot",
                        g_allocsPerFrame[bestRun]);
    benchmark::Shutdown();
    return 0;
}
