// A progress save (encode the record, write it atomically: temporary file, flush, rename, flush
// the folder) against the least a save could do: write the same bytes over the file and flush.
// MOONWARD_BENCH_DIR picks the folder (the system's temporary folder by default); what it
// measures is mostly the disk's flush, so run it on the disk the game saves to.
//
// Then what a save costs the frame it happens in: a frame of the game scene in autoplay that
// saves the progress (as a coin does), with the saves written behind the frames as the window's
// game writes them, and in place as a scripted run writes them, against the same frame without
// a save. Once with a save now and then (the frames between them are played untimed, so the
// writer is idle when the save comes, as in play), and once with a save every frame (a burst).
// The closing lines give the ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "game/game_launch.h"
#include "platform/storage/save_writer.h"
#include "played_game.h"
#include "record/money_and_stuff.h"
#include "record/progress_file.h"
#include "skins/skin_controller.h"
#include "smoke.h"

namespace {

class BenchFolder {
public:
    BenchFolder() {
        const char* env = std::getenv("MOONWARD_BENCH_DIR");
        std::string base = env && *env ? env : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/moonward-bench-XXXXXX";
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

mw::MoneyAndStuff recordWith(int skins) {
    mw::MoneyAndStuff r = mw::MoneyAndStuff::makeNew();
    for (int k = 2; k < skins; ++k) r.skines.add(k);
    r.total_money = 1234;
    r.exp = 567.5;
    return r;
}

void SaveProgress(benchmark::State& state) {
    BenchFolder dir;
    mw::ProgressFile file(dir.path());
    mw::MoneyAndStuff record = recordWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        record.total_money += 1;  // a coin picked up, then saved
        if (!file.save(record)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(mw::encodeProgress(record).size()));
}

void BareWriteAndFlush(benchmark::State& state) {
    BenchFolder dir;
    const std::string path = dir.path() + "/s.ave";
    const std::vector<uint8_t> bytes = mw::encodeProgress(recordWith(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
        bool ok = fd >= 0 &&
                  ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) &&
                  ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!ok) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void EncodeOnly(benchmark::State& state) {
    mw::MoneyAndStuff record = recordWith(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(mw::encodeProgress(record));
}

void DecodeOnly(benchmark::State& state) {
    const std::vector<uint8_t> bytes = mw::encodeProgress(recordWith(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(mw::decodeProgress(bytes));
}

void saveProgress(mw::Runtime& runtime) {
    if (mw::SkinController* store = mw::gameLaunch(runtime).live.skinController) store->SaveMoneyAndStuff();
}

// One timed frame in every kApart, the others played untimed: with `save`, the timed one saves.
// A fixed count: the timing sees only one frame in kApart, so the library's own estimate of how
// many to run would play millions of untimed frames.
constexpr int kApart = 300;
constexpr int kSavingFrames = 400;
void SavingFrame(benchmark::State& state, bool background, bool save) {
    bench::PlayedGame game(background, save ? (background ? "behind" : "in-place") : "none");
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 1; i < kApart; ++i) game.frame();
        state.ResumeTiming();
        game.frame();
        if (save) saveProgress(*game.runtime);
    }
    game.runtime->saves().flush();
}

// Each frame saves, far more often than the game does: through the writer, a burst of saves
// becomes a write of the newest record, so what the frame pays is handing the record over.
void BurstFrame(benchmark::State& state, bool background, bool save) {
    bench::PlayedGame game(background,
                           save ? (background ? "burst-behind" : "burst-in-place") : "burst-none");
    for (auto _ : state) {
        game.frame();
        if (save) saveProgress(*game.runtime);
    }
    game.runtime->saves().flush();
}

BENCHMARK_CAPTURE(SavingFrame, save_written_behind, true, true)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSavingFrames);
BENCHMARK_CAPTURE(SavingFrame, save_written_in_place, false, true)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSavingFrames);
BENCHMARK_CAPTURE(SavingFrame, no_save, true, false)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kSavingFrames);
BENCHMARK_CAPTURE(BurstFrame, save_written_behind, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BurstFrame, save_written_in_place, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BurstFrame, no_save, true, false)->Unit(benchmark::kMicrosecond);

// Wall time: what the player waits for. Run it with --benchmark_repetitions=5 on a busy machine.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With --benchmark_repetitions the median stands for the benchmark (the disk is noisy).
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate)
                times.try_emplace(plainName(r), r.GetAdjustedRealTime());
            else if (r.aggregate_name == "median")
                times[plainName(r)] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The name without the run's settings ("/iterations:400" and the like).
    static std::string plainName(const Run& r) {
        std::string name = r.run_name.str();
        for (const char* setting : {"/iterations:", "/min_time:", "/repeats:"})
            if (const auto at = name.find(setting); at != std::string::npos) name.erase(at);
        return name;
    }
    double time(const std::string& name) const {
        auto it = times.find(name);
        return it == times.end() ? 0 : it->second;
    }
    std::map<std::string, double> times;
};

void ratioLine(const char* what, double a, double b) {
    if (a > 0 && b > 0) std::printf("%s: %.2fx (%.1f us against %.1f us)\n", what, a / b, a, b);
}

}  // namespace

// 2 skins: a new record; 24: every skin the game has.
BENCHMARK(SaveProgress)->Arg(2)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareWriteAndFlush)->Arg(2)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK(EncodeOnly)->Arg(2)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeOnly)->Arg(2)->Arg(24)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    bench::initialize(argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ratioLine("atomic save / bare write and flush (24 skins)", reporter.time("SaveProgress/24"),
              reporter.time("BareWriteAndFlush/24"));
    for (const char* kind : {"SavingFrame", "BurstFrame"}) {
        const std::string k = kind;
        const double plain = reporter.time(k + "/no_save");
        const std::string what = k == "SavingFrame" ? "the frame of a save" : "every frame saving";
        ratioLine((what + ", written behind / a frame without (goal <= 1.0x)").c_str(),
                  reporter.time(k + "/save_written_behind"), plain);
        ratioLine((what + ", written in place / a frame without").c_str(),
                  reporter.time(k + "/save_written_in_place"), plain);
    }
    benchmark::Shutdown();
    return 0;
}
