#pragma once
#include <cstddef>
#include <cstdint>

namespace mw {

// The bounds every run keeps to, whoever drives it (the command line, a script, a replay read
// from a file): a run inside them always ends, and its clock and sizes stay where the game's
// arithmetic is defined.
inline constexpr double kShortestFrame = 0.0001;  // seconds of one frame
inline constexpr double kLongestFrame = 1;
inline constexpr int kMinScreenWidth = 1;  // pixels
// A screen this short has no room for the game's interface (and sizes below it are typing slips).
inline constexpr int kMinScreenHeight = 10;
inline constexpr int kMaxScreenSide = 16384;
inline constexpr std::int64_t kMaxRunFrames = 100'000'000;  // in one command, and in a replay in all
inline constexpr double kMaxClockStep = 1'000'000;          // seconds, one `clock` either way
// How far the wall clock may be moved in all, either way: a hundred years.
inline constexpr double kMaxClockOffset = 100 * 365.25 * 86400;
// Seconds a run's clocks may read when it begins in the middle of a launch (game time runs at
// the time scale, at most 100 times real time).
inline constexpr double kMaxRunClock = 1e10;
inline constexpr float kMaxTimeScale = 100;
// A run that begins in the middle of a launch: counts it carries over, at most.
inline constexpr std::int64_t kMaxCarriedCount = kMaxRunFrames;
inline constexpr std::size_t kMaxCarriedSigns = 64;
inline constexpr std::size_t kMaxSignMessageBytes = 256;
inline constexpr std::size_t kMaxPendingAdLoads = 16;
// The time of day a run may start at, either side of 1970 (its clock and frames stay well inside
// what the system clock counts).
inline constexpr std::int64_t kMaxStartMicros = 150LL * 36525 * 86400 * 10'000;

}  // namespace mw
