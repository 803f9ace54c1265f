// A smoke run of a benchmark: MOONWARD_BENCH_SMOKE=1 (set and not "0"). The benchmark then runs
// once at its smallest settings, to show that it still plays through to its closing ratio; its
// figures mean nothing in such a run. CI runs every benchmark this way.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace bench {

inline bool smoke() {
    const char* s = std::getenv("MOONWARD_BENCH_SMOKE");
    return s && *s && std::string_view(s) != "0";
}

// Google Benchmark's start, with each case timed for a moment only in a smoke run. The smoke
// setting comes first, so a --benchmark_min_time given on the command line still wins.
inline void initialize(int& argc, char**& argv) {
    static std::vector<char*> args;
    static char shortCases[] = "--benchmark_min_time=0.01";
    args.assign(argv, argv + argc);
    if (smoke()) args.insert(args.begin() + (args.empty() ? 0 : 1), shortCases);
    args.push_back(nullptr);
    argc = static_cast<int>(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
}

}  // namespace bench
