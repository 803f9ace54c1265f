#pragma once
#include <string>
#include <string_view>

namespace mw::scores {

// What re-playing a submitted run with the game's own code showed. Only `Played` runs count;
// every other outcome carries the reason the player is shown.
struct ReplayVerdict {
    enum class Outcome { Played, OtherVersion, Damaged, NoGameOver };
    Outcome outcome = Outcome::Damaged;
    std::string reason;
    std::string version;  // the program version that recorded it (when it could be read)
    int score = 0;        // the best score a game over of the run reached
    int level = 0;        // the level at the end of the run
    // The progress record the run started from and ended with, in the backup tool's JSON form
    // ({"total_money":..,"skines":[..],"exp":..}): the chain of a player's runs is checked on these.
    std::string startRecord;
    std::string endRecord;
    bool freshStart = false;  // it started from a new player's record
};

// The record a run starts from when its progress file is missing or unreadable: a new player's.
std::string freshRecord();

// Reads the replay's head alone (checksum, versions): what the service checks before queuing it.
ReplayVerdict checkReplayHead(std::string_view bytes);

// Plays the replay headless in a private folder and reports where it ends. Runs the game in this
// process: the service calls it only in a sandboxed child that it can lose.
ReplayVerdict replayRun(std::string_view bytes);

// Whether `later` is `earlier` played on: the same launch of the game (the same start) with every
// frame and event of `earlier` at its beginning. The game sends the run so far at each game over,
// so the runs of one sitting come as ever longer replays of it.
bool continuesRun(std::string_view earlier, std::string_view later);

}  // namespace mw::scores
