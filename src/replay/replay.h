#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/scene/input.h"
#include "platform/scene/math.h"
#include "platform/scene/run_mark.h"

namespace mw {

// A run of frames of the same real frame time.
struct FrameRun {
    std::uint64_t count = 0;
    float seconds = 0;
    friend bool operator==(const FrameRun&, const FrameRun&) = default;
};

// Something that reached the game before frame `frame` (the number of frames already run),
// stamped with the physics step it acts on (the number of steps already run). Either an input
// event, or a front-end command in the script's own words ("click Restart", "clock +61").
struct ReplayEvent {
    std::uint64_t frame = 0;
    std::uint64_t step = 0;
    bool isCommand = false;
    InputEvent input;
    std::string command;
};

// The character's path through one climb: its position at every physics step from the launch.
struct GhostTrack {
    int score = 0;
    std::vector<Vec2> points;
    bool empty() const { return points.empty(); }
    // The highest point of the climb, where the ghost's marker stands.
    Vec2 bestPoint() const;
};

// What a run that began in the middle of a launch takes over from the launch before it, beyond
// its files: the runtime's counters and clocks, the game's launch values that no file holds, the
// ad manager's and the ad network's state. (The level and the language come from the files.)
struct RunStart {
    RunMark mark;
    bool gameOver = false;
    int cantDeaths = 0;  // deaths so far: the interstitial and the coin button keep their cadence
    bool okAdCoins = false;
    std::optional<std::int64_t> toGetAdsMicros;  // wall clock, microseconds since 1970
    bool firstTime = false;
    bool musicPlaying = false;  // started once a launch, it plays on across the runs
    int countTutorial = 0;
    bool tutorial = false;
    struct Sign {
        int nrMessage = 0;
        std::string message;
        friend bool operator==(const Sign&, const Sign&) = default;
    };
    std::vector<Sign> carriedSigns;
    std::int64_t interstitialTimerMicros = 0;  // the ad manager's last interstitial
    bool interstitialError = false;
    // The rewarded video's wrapper.
    bool rewardedWinned = false, rewardedClosed = false, rewardedFailed = false;
    bool rewardedLoading = false, rewardedOpen = false, rewardedEarned = false;
    AdNetworkState ads;
};

// Everything a run needs to be played again to the same state: where it started (program
// version, seed, screen, ad simulation, time of day, the settings, progress and high-score
// files as they were) and what happened (every frame's real time, every event). The best run's file also
// carries the ghost's track.
struct Replay {
    std::string gameVersion;
    std::uint64_t seed = 1;
    int screenWidth = 1080, screenHeight = 1920;
    float adFill = 1, adDelay = 1.5f, adVideo = 5;
    std::int64_t startMicros = 0;  // wall clock at the start, microseconds since 1970
    std::string settingsFile;      // the settings file's bytes (empty: none)
    std::string progressFile;      // the progress file's bytes (empty: none)
    std::string highScoresFile;    // the high-score table's bytes (empty: none)
    GhostTrack startGhost;         // the best run the ghost followed at the start
    // A run that began in the middle of a launch (a best run): what it took over. None: the run
    // is a launch from its start.
    std::optional<RunStart> runStart;
    std::vector<FrameRun> frames;
    std::vector<ReplayEvent> events;
    GhostTrack ghost;  // in the best run's file: the climb that made it the best

    std::uint64_t frameCount() const;
    void addFrame(float seconds);
};

// The program version written into every replay; a replay from another version is refused.
const char* gameVersion();

}  // namespace mw
