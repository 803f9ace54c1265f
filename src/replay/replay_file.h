#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "replay/replay.h"

namespace mw {

// The replay file, little-endian throughout:
//   "MWRP" 4 bytes, format version (1 byte, now 2), then the body, then a CRC-32 (4 bytes) of
//   everything before it. The body: the program version (string), seed (varint), screen width
//   and height (varints), ad fill, delay and video (3 floats), start time (zigzag varint of
//   microseconds), settings file, progress file and high-score table (strings; format 1 has no
//   table), the ghost it started with, the run's start (format 3: a flag byte, and when it is 1
//   the counters and clocks as varints and 8-byte doubles, the launch's flags as bytes, its
//   counts and times as zigzag varints, the carried signs, the ad network's state), frame runs (varint
//   count, then per run a varint count and a float), events (varint count, then per event the frame and the
//   step as varint deltas from the previous event, a kind byte, then for a command a string,
//   for an input event two floats, a code byte and a down byte), the best climb's ghost. A ghost is a zigzag
//   varint score, varint count, then x and y in 1/256 units as zigzag varint deltas from the previous point).
//   A string is a varint length and its bytes; a varint is 7 bits a byte, low bits first.
inline constexpr unsigned char kReplayFormatVersion = 3;
// The oldest format still read: its replays began without a high-score table (format 2 had no
// run start: each of its replays is a launch from its start).
inline constexpr unsigned char kOldestReplayFormat = 1;
// A replay of an hour's play is well under this; anything larger is not one of ours.
inline constexpr std::size_t kMaxReplayFileBytes = 64u << 20;

std::string encodeReplay(const Replay& replay);
// The CRC-32 that closes a replay file, over the bytes before it.
std::uint32_t replayChecksum(std::string_view bytes);

// The commands a recorded run can hold besides its input, in the script's words: those that
// reach the game from outside it ("click NAME", "toggle NAME on|off", "clock S", "ads WORDS...")
// and the recorded "state" points, each within the bounds a script has. Nothing else is played
// from a replay: a command that writes a file, quits or runs frames is never one of a run's.
bool isReplayCommand(std::string_view words);

struct ReplayDecode {
    enum class Status { Ok, NotAReplay, Damaged, OtherVersion };
    Status status = Status::NotAReplay;
    std::optional<Replay> replay;
    std::string error;  // for every status but Ok: why, in a player's words
};
// Checks the checksum and the versions before anything else is believed, then that everything
// the replay holds is what a recorded run can hold (isReplayCommand, and the input events a
// device gives) within the bounds of a run (platform/scene/run_limits.h): its frames, their
// times, the screen, the ad simulation and the wall clock. A replay that passes always ends.
ReplayDecode decodeReplay(std::string_view bytes);

}  // namespace mw
