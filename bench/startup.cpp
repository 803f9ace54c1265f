// Start-up, CPU per shown frame and peak memory of the game in a window, each against the SDL
// hello window (bench/sdl_hello) measured in the same run on the same display.
//
// Start-up is the time from starting the program to its "First frame on the screen" log line, the
// best of a few runs: with the pictures kept from an earlier start (a warm cache) and with none
// kept (a cold cache, emptied before each run), each in a cache folder of its own under the
// throwaway data folder. Then each program runs for MOONWARD_BENCH_SECONDS (default 20, 1 in a
// smoke run) in its window, the game with the bot playing, and the figures are its CPU time (every
// thread, the renderer's included) per shown frame and its peak resident memory. It needs a display
// (run it under xvfb-run) and draws on a throwaway data folder.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "smoke.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct RunFigures {
    bool ok = false;
    double firstFrameSeconds = 0;  // from the start of the program to its first shown frame
    long long frames = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
};

// Starts `args`, reads its standard error line by line, and waits for it to end.
RunFigures runProgram(const std::vector<std::string>& args) {
    RunFigures f;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return f;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto started = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        std::fprintf(stderr, "bench_startup: cannot start %s\n", argv[0]);
        return f;
    }
    FILE* err = ::fdopen(pipeFds[0], "r");
    char line[4096];
    bool sawFirst = false;
    while (err && std::fgets(line, sizeof line, err)) {
        const std::string text = line;
        if (!sawFirst && text.find("First frame on the screen") != std::string::npos) {
            f.firstFrameSeconds = std::chrono::duration<double>(Clock::now() - started).count();
            sawFirst = true;
        }
        if (const auto at = text.find(" frames shown in "); at != std::string::npos) {
            const auto begin = text.rfind(' ', at - 1);
            f.frames = std::atoll(text.c_str() + (begin == std::string::npos ? 0 : begin + 1));
        }
    }
    if (err) std::fclose(err);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return f;
    f.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    f.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    f.ok = sawFirst && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!f.ok) std::fprintf(stderr, "bench_startup: %s did not show a frame and end cleanly\n", argv[0]);
    return f;
}

// `fresh` empties the cache folder before each run: every start draws its pictures.
double bestStart(const std::vector<std::string>& args, int runs, const std::filesystem::path& fresh = {}) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        if (!fresh.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(fresh, ec);
            std::filesystem::create_directories(fresh, ec);
        }
        const RunFigures f = runProgram(args);
        if (!f.ok) return -1;
        best = std::min(best, f.firstFrameSeconds);
    }
    return best;
}

void ratioLine(const char* what, double game, double anchor, const char* unit, double goal) {
    const double ratio = anchor > 0 ? game / anchor : 0;
    std::printf("%-34s game %9.3f %s  hello %9.3f %s  ratio %5.2fx  (goal <= %.1fx: %s)\n", what, game, unit,
                anchor, unit, ratio, goal, ratio <= goal ? "met" : "not met");
}

}  // namespace

int main() {
#ifndef MOONWARD_HELLO_PROGRAM
    std::fprintf(stderr, "bench_startup: this build has no window (it was built without SDL)\n");
    return 1;
#else
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "bench_startup: needs a display; run it as xvfb-run -a bench_startup\n");
        return 1;
    }
    const char* env = std::getenv("MOONWARD_BENCH_SECONDS");
    const double seconds = env && std::atof(env) > 0 ? std::atof(env) : bench::smoke() ? 1 : 20;
    const int runs = bench::smoke() ? 1 : 5;  // the best of these starts counts
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("moonward-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);

    const std::string game = MOONWARD_GAME_PROGRAM, hello = MOONWARD_HELLO_PROGRAM;
    const std::vector<std::string> gameStart{
        game, "--data-dir", data.string(), "--screen", "540x960", "--quit-after", "0"};
    const std::vector<std::string> helloStart{hello, "0"};
    // The game keeps its drawn pictures in the cache folder: a cold start finds none there and
    // draws them, a warm one reads back what the start before it kept.
    const std::filesystem::path cold = data / "cold-cache", warm = data / "warm-cache";
    // The GL driver keeps its compiled shaders in the cache folder too: it gets a folder of its
    // own, shared by every run, so a cold start is cold in the game's pictures alone.
    ::setenv("MESA_SHADER_CACHE_DIR", (data / "gl-shaders").c_str(), 1);
    // A first run of each, not counted, so both start from a warm file cache (of the system).
    runProgram(helloStart);
    ::setenv("XDG_CACHE_HOME", warm.c_str(), 1);
    runProgram(gameStart);
    const double helloStartS = bestStart(helloStart, runs);
    const double warmStartS = bestStart(gameStart, runs);
    ::setenv("XDG_CACHE_HOME", cold.c_str(), 1);
    const double coldStartS = bestStart(gameStart, runs, cold);
    ::setenv("XDG_CACHE_HOME", warm.c_str(), 1);

    const std::string secs = std::to_string(seconds);
    const RunFigures helloRun = runProgram({hello, secs});
    const RunFigures gameRun = runProgram(
        {game, "--data-dir", data.string(), "--screen", "540x960", "--autoplay", "--quit-after", secs});
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    if (helloStartS < 0 || warmStartS < 0 || coldStartS < 0 || !helloRun.ok || !gameRun.ok ||
        helloRun.frames <= 0 || gameRun.frames <= 0)
        return 1;

    ratioLine("start, pictures kept (warm cache)", warmStartS * 1000, helloStartS * 1000, "ms", 1.3);
    ratioLine("start, pictures drawn (cold cache)", coldStartS * 1000, helloStartS * 1000, "ms", 1.5);
    ratioLine("CPU per shown frame", gameRun.cpuSeconds * 1000 / static_cast<double>(gameRun.frames),
              helloRun.cpuSeconds * 1000 / static_cast<double>(helloRun.frames), "ms", 3.0);
    ratioLine("peak memory", gameRun.peakMiB, helloRun.peakMiB, "MiB", 1.5);
    std::printf("frames shown in %.0f s: game %lld, hello %lld\n", seconds, gameRun.frames, helloRun.frames);
    return 0;
#endif
}
