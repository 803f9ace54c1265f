// Fuzz target: the command line must refuse or take any arguments without crashing, and what it
// takes must stay inside the bounds the game relies on. The input is the arguments separated by
// NUL bytes.
#include "app/command_line.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    const mw::CommandLineResult r = mw::parseCommandLine(args);
    (void)mw::usageText();
    if (!r.ok()) return 0;
    const mw::CommandLine& o = r.options;
    if (o.width() < 1 || o.width() > 16384 || o.height() < 10 || o.height() > 16384) __builtin_trap();
    if (!std::isfinite(o.frameTime) || o.frameTime < 0.0001 || o.frameTime > 1) __builtin_trap();
    if (!o.scriptPath.empty() && !o.headless) __builtin_trap();
    return 0;
}
