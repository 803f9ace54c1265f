// A drawn frame of the game scene against an empty frame of the same size, both offscreen in a
// 540 x 960 window (the size the game's window opens at) through the same renderer.
//
// "GameFrameDrawn" draws one frame of scene 0 while the bot plays (the logic frame between two
// drawings is left out of the timing); "EmptyFrameDrawn" draws a runtime with no scene, which
// clears the output and fills the screen once. Both wait for the renderer to finish, and count
// the CPU of every thread of the process (the renderer rasterises on threads of its own). The
// closing line gives the ratio, and the game frame's draw calls ("draw_calls", a mean). Needs an offscreen
// renderer (EGL); MOONWARD_BENCH_SCREEN=WxH picks another window size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/storage/settings.h"
#include "played_game.h"
#include "scenes/game_scenes.h"
#include "smoke.h"

#if MOONWARD_HAS_SDL
#include "platform/sdl/window.h"

namespace {

struct Output {
    Output() {
        mw::Log::setSink({});
        mw::sdl::WindowOptions o;
        if (const char* s = std::getenv("MOONWARD_BENCH_SCREEN"))
            std::sscanf(s, "%dx%d", &o.width, &o.height);
        o.offscreen = true;
        o.audio = false;
        window = std::make_unique<mw::sdl::Window>(o);
    }
    std::unique_ptr<mw::sdl::Window> window;
};

Output& output() {
    static Output o;
    return o;
}

using bench::PlayedGame;

double g_game = 0, g_empty = 0;

void GameFrameDrawn(benchmark::State& state) {
    mw::sdl::Window& window = *output().window;
    PlayedGame game;
    double calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.frame();
        state.ResumeTiming();
        window.render(*game.runtime);
        window.present();
        window.finishDrawing();
        calls += static_cast<double>(window.drawCalls());
    }
    state.counters["draw_calls"] = benchmark::Counter(calls, benchmark::Counter::kAvgIterations);
}

void EmptyFrameDrawn(benchmark::State& state) {
    mw::sdl::Window& window = *output().window;
    mw::Runtime empty;
    for (auto _ : state) {
        window.render(empty);
        window.present();
        window.finishDrawing();
    }
}

BENCHMARK(GameFrameDrawn)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->MinTime(bench::smoke() ? 0.01 : 3);
BENCHMARK(EmptyFrameDrawn)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->MinTime(bench::smoke() ? 0.01 : 3);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.benchmark_name().rfind("GameFrameDrawn", 0) == 0) g_game = r.GetAdjustedCPUTime();
            if (r.benchmark_name().rfind("EmptyFrameDrawn", 0) == 0) g_empty = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    bench::initialize(argc, argv);
    try {
        output();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_render: no offscreen renderer: %s\n", e.what());
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_game > 0 && g_empty > 0)
        std::printf("drawn game frame / empty frame (CPU of all threads): %.2fx (%.0f us against %.0f us)\n",
                    g_game / g_empty, g_game, g_empty);
    benchmark::Shutdown();
    return 0;
}

#else
int main() {
    std::fprintf(stderr, "bench_render: this build has no renderer (it was built without SDL)\n");
    return 1;
}
#endif
