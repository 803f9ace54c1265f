#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace mw {

// The whole program after the command line is split: flags, data folder, runtime and scenes,
// then the window or the headless driver. `out` takes the headless LOG and STATE lines, `err`
// the messages about bad flags and scripts (and the log in a window). Returns the exit code:
// 0 done, 1 the game could not start, 2 a bad flag or script.
int runApplication(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace mw
