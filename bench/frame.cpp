// A runtime frame against the bare work of its components: what the scene machinery costs.
//
// Both cases hold the same objects, each with one small component that turns its object a
// little every frame. "RuntimeFrame" runs Runtime::step(1/60) (input, physics clock, frame
// calls, routines); "BareLoop" calls the same components' onFrame over a plain vector. The
// closing lines give the ratio for each object count, measured in this same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/runtime.h"
#include "smoke.h"

namespace {

class Spin : public mw::Component {
public:
    void onFrame() override {
        mw::Transform& t = object().transform();
        t.setLocalRotation(t.localRotation() + 90.0f * time().deltaTime());
    }
};

// A runtime whose scene 0 holds `count` objects, half of them under a parent, as a scene's
// interface and world do.
struct SpinScene {
    explicit SpinScene(int count) {
        runtime.registerScene(0, [count](mw::Scene& scene) {
            mw::SceneObject& group = scene.createObject("group");
            for (int i = 0; i < count; ++i) {
                mw::SceneObject& o =
                    i % 2 ? scene.createObject("spinner", &group) : scene.createObject("spinner");
                o.addComponent<Spin>();
            }
        });
        runtime.loadSceneNow(0);
        runtime.step(1.0f / 60);  // first frames done, so both cases measure steady frames
        runtime.scene().forEachObject([this](mw::SceneObject& o) {
            for (const auto& c : o.components()) components.push_back(c.get());
        });
    }
    mw::Runtime runtime;
    std::vector<mw::Component*> components;
};

void RuntimeFrame(benchmark::State& state) {
    SpinScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) s.runtime.step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BareLoop(benchmark::State& state) {
    SpinScene s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (mw::Component* c : s.components) c->onFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(RuntimeFrame)->Arg(100)->Arg(300)->Arg(1000);
BENCHMARK(BareLoop)->Arg(100)->Arg(300)->Arg(1000);

// The console report, then the ratio of the two cases at each object count.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const std::string name = run.run_name.function_name;
            times_[std::atoi(run.run_name.args.c_str())][name] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [arg, byName] : times_) {
            const auto frame = byName.find("RuntimeFrame");
            const auto bare = byName.find("BareLoop");
            if (frame == byName.end() || bare == byName.end() || bare->second <= 0) continue;
            std::printf("objects %d: runtime frame / bare loop = %.2f\n", arg, frame->second / bare->second);
        }
    }

private:
    std::map<int, std::map<std::string, double>> times_;  // object count -> case -> time
};

}  // namespace

int main(int argc, char** argv) {
    bench::initialize(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
