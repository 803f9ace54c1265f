// A frame of the full game scene in steady autoplay, against a bare physics step of the same
// bodies, and the heap allocations of steady frames (the goal is none).
//
// "GameFrame" is one autoplayed frame of scene 0 (bot, input, physics, every component, the
// routines). "BarePhysicsStep" steps a plain physics world holding the same bodies: the
// character's circle, the floor, the two walls and the pads, coin, bar and super jumper as
// sensors. The ratio and the allocation count are printed at the end of the run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "counted_allocations.h"
#include "game/game_launch.h"
#include "levels/level_table.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/storage/save_writer.h"
#include "platform/storage/settings.h"
#include "played_game.h"
#include "scenes/game_scenes.h"
#include "smoke.h"
#include "world/scene_controller.h"

namespace {

// As the window plays it: saves are written behind the frames.
using AutoplayedGame = bench::PlayedGame;

AutoplayedGame& game() {
    static AutoplayedGame g;
    return g;
}

double g_gameNs = 0, g_bareNs = 0;
double g_allocsPerFrame = -1;

// Allocations while playing: a fresh game, its first ten seconds left out, then three minutes
// of frames, the bot starting a new run after each game over. The frames of a run are counted,
// and apart from them those that ask for a save (coins, levels); the frames a run ends in (the
// progress, the high scores and the settings saved, the game-over card shown) are counted apart,
// the first two left out (their saves grow the copies the save writer keeps); the frames between
// runs (the card, the new run's start) are not counted.
struct PlayAllocations {
    long long frames = 0, framesWithAllocations = 0, allocations = 0;
    long long savingFrames = 0, savingAllocations = 0;
    long long runEnds = 0, endAllocations = 0;
};
PlayAllocations measurePlay() {
    AutoplayedGame g;
    PlayAllocations m;
    mw::SaveWriter& saves = g.runtime->saves();
    const bool& over = mw::gameLaunch(*g.runtime).values.gameOver;
    long long ends = 0;
    for (int i = 0; i < 3 * 60 * 60; ++i) {
        const long long before = bench::allocations();
        const std::size_t asked = saves.writesAsked();
        const bool wasOver = over;
        g.frame();
        const long long n = bench::allocations() - before;
        if (wasOver) continue;
        if (over) {
            if (++ends > 2) {
                ++m.runEnds;
                m.endAllocations += n;
            }
            continue;
        }
        ++m.frames;
        m.allocations += n;
        if (n) ++m.framesWithAllocations;
        if (saves.writesAsked() != asked) {
            ++m.savingFrames;
            m.savingAllocations += n;
        }
    }
    return m;
}

void GameFrame(benchmark::State& state) {
    AutoplayedGame& g = game();
    long long frames = 0;
    const long long before = bench::allocations();
    for (auto _ : state) {
        g.frame();
        ++frames;
    }
    const long long allocs = bench::allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    g_allocsPerFrame = static_cast<double>(allocs) / static_cast<double>(frames);
}
// Always the same frames of the one game (600 to 100600 of its frames): what a frame costs
// changes as the game goes on (the bot's runs end less often after some 100000 frames, and with
// them the new runs' loads), so a count left to the timer would compare other frames from run to
// run and from build to build.
BENCHMARK(GameFrame)->Unit(benchmark::kMicrosecond)->Iterations(bench::smoke() ? 1000 : 100000);

// The same bodies in a plain physics world, stepped as many 1/64 s steps as a frame of 1/60 s holds.
struct BareWorld {
    BareWorld() : world(b2Vec2(0, -8.5f)) {
        b2BodyDef dyn;
        dyn.type = b2_dynamicBody;
        dyn.position.Set(0, -3.5f);
        dyn.fixedRotation = true;
        dyn.bullet = true;
        character = world.CreateBody(&dyn);
        b2CircleShape circle;
        circle.m_radius = 0.4f;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 0.0546875f / (3.14159f * 0.16f);
        character->CreateFixture(&fd);
        auto box = [this](float x, float y, float w, float h, bool sensor) {
            b2BodyDef def;
            def.position.Set(x, y);
            b2Body* b = world.CreateBody(&def);
            b2PolygonShape shape;
            shape.SetAsBox(w / 2, h / 2);
            b2FixtureDef f;
            f.shape = &shape;
            f.isSensor = sensor;
            b->CreateFixture(&f);
            statics.push_back(b);
        };
        box(0, -4.7f, 7.3f, 1.0f, false);
        box(-3.3f, 0, 1, 40, false);
        box(3.3f, 0, 1, 40, false);
        for (int i = 0; i < 12; ++i)
            box(static_cast<float>(i % 5) - 2, -2.3f + 2 * static_cast<float>(i), 1.3f, 0.24f, true);
        for (int i = 0; i < 4; ++i) box(0, 30 + static_cast<float>(i), 1.5f, 0.3f, true);
    }
    b2World world;
    b2Body* character = nullptr;
    std::vector<b2Body*> statics;
};

void BarePhysicsStep(benchmark::State& state) {
    static BareWorld w;
    double clock = 0;
    for (auto _ : state) {
        // A frame of 1/60 s holds 1.07 steps of 1/64 s on average: one, and two every 15th frame.
        for (clock += 1.0 / 60; clock >= 1.0 / 64; clock -= 1.0 / 64) {
            w.character->SetLinearVelocity(b2Vec2(0, w.character->GetLinearVelocity().y));
            w.world.Step(1.0f / 64, 8, 3);
        }
        if (w.character->GetPosition().y < -3.4f) w.character->SetLinearVelocity(b2Vec2(0, 8.6f));
        benchmark::DoNotOptimize(w.character->GetPosition());
    }
}
BENCHMARK(BarePhysicsStep)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const double ns = r.GetAdjustedRealTime();
            if (r.benchmark_name().starts_with("GameFrame")) g_gameNs = ns;
            if (r.benchmark_name() == "BarePhysicsStep") g_bareNs = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    bench::initialize(argc, argv);
    const PlayAllocations play = measurePlay();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_gameNs > 0 && g_bareNs > 0)
        std::printf("game frame / bare physics step: %.1fx (%.2f us against %.2f us)\n", g_gameNs / g_bareNs,
                    g_gameNs, g_bareNs);
    if (g_allocsPerFrame >= 0)
        std::printf("heap allocations per frame over the whole timed run (restarts included): %.3f\n",
                    g_allocsPerFrame);
    std::printf(
        "playing: %lld frames of runs, %lld heap allocations, in %lld frames; %lld of them saved (coins, "
        "levels), with %lld allocations\n",
        play.frames, play.allocations, play.framesWithAllocations, play.savingFrames, play.savingAllocations);
    std::printf("  apart: %lld frames that ended a run (after the first two), with %lld allocations\n",
                play.runEnds, play.endAllocations);
    benchmark::Shutdown();
    return 0;
}
