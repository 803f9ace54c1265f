// A progress save (encode the record, write it atomically: temporary file, flush, rename, flush
// the folder) against the least a save could do: write the same bytes over the file and flush.
// MOONWARD_BENCH_DIR picks the folder (the system's temporary folder by default); what it
// measures is mostly the disk's flush, so run it on the disk the game saves to.
//
// Then what a save costs the frame it happens in: a frame of the game scene in autoplay that
// saves the progress (as a coin does), with the saves written behind the frames as the window's
// game writes them, and in place as a scripted run writes them, against the same frame without
// a save. The closing lines give both ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/storage/save_writer.h"
#include "played_game.h"
#include "progress/money_and_stuff.h"
#include "progress/progress_file.h"
#include "progress/skin_controller.h"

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

// Each frame saves, far more often than the game does: through the writer, a burst of saves
// becomes a write of the newest record, so what the frame pays is handing the record over.
void FrameWithSave(benchmark::State& state, bool background) {
    bench::PlayedGame game(background, background ? "behind" : "in-place");
    for (auto _ : state) {
        game.frame();
        if (mw::SkinController* store = mw::SkinController::skinController) store->SaveMoneyAndStuff();
    }
    game.runtime->saves().flush();
}

void FrameWithoutSave(benchmark::State& state) {
    bench::PlayedGame game(true, "none");
    for (auto _ : state) game.frame();
}

BENCHMARK_CAPTURE(FrameWithSave, written_behind, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameWithSave, written_in_place, false)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithoutSave)->Unit(benchmark::kMicrosecond);

// Wall time: what the player waits for. Run it with --benchmark_repetitions=5 on a busy machine.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With --benchmark_repetitions the median stands for the benchmark (the disk is noisy).
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate)
                times.try_emplace(r.run_name.str(), r.GetAdjustedRealTime());
            else if (r.aggregate_name == "median")
                times[r.run_name.str()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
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
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ratioLine("atomic save / bare write and flush (24 skins)", reporter.time("SaveProgress/24"),
              reporter.time("BareWriteAndFlush/24"));
    const double plain = reporter.time("FrameWithoutSave");
    ratioLine("frame with a save written behind / frame without (goal <= 1.0x)",
              reporter.time("FrameWithSave/written_behind"), plain);
    ratioLine("frame with a save written in place / frame without",
              reporter.time("FrameWithSave/written_in_place"), plain);
    benchmark::Shutdown();
    return 0;
}
