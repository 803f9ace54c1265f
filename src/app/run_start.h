#pragma once
#include <cstdint>
#include <string>

#include "replay/replay.h"

namespace mw {

class Runtime;

// Where a run begins, as its replay records it: the files of the data folder as they are now,
// the seed, the screen, the ad simulation and the time of day.
Replay startOfRun(const std::string& dataFolder, std::uint64_t seed, Runtime& runtime,
                  const GhostTrack& ghost);

// Puts a runtime where a recorded run began: its screen, its ad simulation, and a wall clock
// that moves with the frames from the recorded time of day.
void beginAsRecorded(Runtime& runtime, const Replay& start);

// Starts a recorded run on a runtime made on the run's files and put where it began
// (beginAsRecorded): the ghost it followed, then the game's first scene. A run that began in
// the middle of a launch then begins again as it began: the load of the first scene once more,
// with the launch's state the run took over put in place there. `--replay`, the title show and
// the world board's check of a submitted run all start a replay here.
void startRecordedRun(Runtime& runtime, const Replay& replay);

// A replay plays in a data folder of its own, holding the files the recorded run started
// from, so that playing it never touches the player's own progress. Removed afterwards; an
// empty path when it could not be made.
class ReplayFolder;

// Removes the replay folders that games killed while a replay or the title show played left in
// the temporary folder (with copies of the player's files). Gives how many.
int removeLeftoverReplayFolders();

class ReplayFolder {
public:
    explicit ReplayFolder(const Replay& replay);
    ~ReplayFolder();
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace mw
