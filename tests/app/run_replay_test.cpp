// The best run's replay begins at that run's own start, in the middle of a launch of several.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>

#include "app/attract_mode.h"
#include "app/command_line.h"
#include "app/script.h"
#include "app/session.h"
#include "game/game_launch.h"
#include "platform/device/log.h"
#include "platform/scene/run_limits.h"
#include "replay/replay_file.h"
#include "replay/replay_reading.h"
#include "scenes/game_scenes.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

// One run of the launch: the bot climbs, falls, and the run is restarted (about 34 s).
std::string cycles(int n) {
    std::string script;
    for (int i = 0; i < n; ++i)
        script += "autoplay on\nseconds 20\nautoplay off\nrelease\nseconds 12\nclick Restart\nseconds 2\n";
    return script;
}

// The ghost's place is drawn from the track as the file keeps it (to 1/256 of a unit), so it is
// left out where a state in play is compared with one in a replay.
std::string withoutGhost(const std::string& state) {
    return std::regex_replace(state, std::regex(R"("ghost":\{[^}]*\})"), "");
}

struct Played {
    std::string out, err;
    std::string finalState;
};

// Plays a replay headless to its end, as --replay does.
Played play(const Replay& replay) {
    Played p;
    std::ostringstream out, err;
    CommandLine headless;
    headless.headless = true;
    int code = 0;
    std::unique_ptr<Session> s = Session::open(headless, replay, out, err, code);
    if (!s) {
        ADD_FAILURE() << err.str();
        return p;
    }
    const Log::Sink previous = Log::setSink([&out](LogLevel, std::string_view line) { out << line << '\n'; });
    s->playReplay();
    Log::setSink(previous);
    p.finalState = describeState(s->runtime());
    p.out = out.str();
    p.err = err.str();
    return p;
}

class RunReplayTest : public ::testing::Test {
protected:
    // Six runs on seed 4: the last new best is made in the fifth.
    void SetUp() override {
        CommandLine options;
        options.headless = true;
        options.seed = 4;
        options.dataDir = tmp.path();
        options.recordPath = tmp.path() + "/launch.replay";
        std::ostringstream out, err;
        int code = 0;
        std::unique_ptr<Session> s = Session::open(options, std::nullopt, out, err, code);
        ASSERT_TRUE(s) << err.str();
        const FrameHooks hooks = s->hooks();
        FrameHooks watching = hooks;
        Runtime& rt = s->runtime();
        watching.after = [&] {
            const bool newBest = gameLaunch(rt).values.bestRun.newBest;
            hooks.after();
            if (newBest) {
                stateAtBest = describeState(rt);
                bestFrame = rt.time().frameCount();
                ++bests;
            }
        };
        s->driver().setFrameHooks(watching);
        s->driver().run(parseScript(cycles(6)).commands);
        launch = s->recorder().launch();
        launchEnd = describeState(rt);
        framesRun = rt.time().frameCount();
        s.reset();
        const ReplayDecode read = readReplayFile(tmp.path() + "/best.replay");
        ASSERT_TRUE(read.replay) << read.error;
        best = *read.replay;
    }
    test::TempFolder tmp;
    std::string stateAtBest, launchEnd;
    std::uint64_t bestFrame = 0, framesRun = 0;
    int bests = 0;
    Replay launch, best;
};

TEST_F(RunReplayTest, TheBestRunsReplayIsItsOwnRunAndPlaysToTheSameGameOver) {
    ASSERT_GE(bests, 2);
    ASSERT_GT(bestFrame, 4 * framesRun / 6) << "the last best is made late in the launch";
    // Its size follows its run, not the launch: the run of about 34 s of six.
    ASSERT_TRUE(best.runStart.has_value());
    const std::uint64_t first = best.runStart->mark.frameCount;
    EXPECT_EQ(first + best.frameCount(), bestFrame);
    EXPECT_LT(best.frameCount(), framesRun / 4);
    EXPECT_LT(best.events.size(), launch.events.size() / 4);

    // Played from its own start, it ends where the launch was at the new best.
    const Played played = play(best);
    EXPECT_EQ(played.out.find("out of step"), std::string::npos) << played.out;
    EXPECT_EQ(withoutGhost(played.finalState), withoutGhost(stateAtBest));
    EXPECT_NE(played.finalState.find("\"Score\":" + std::to_string(best.ghost.score)), std::string::npos);
}

TEST_F(RunReplayTest, ARecordedLaunchStillHoldsEveryFrameAndPlaysToItsEnd) {
    EXPECT_FALSE(launch.runStart.has_value());
    EXPECT_EQ(launch.frameCount(), framesRun);
    const Played played = play(launch);
    EXPECT_EQ(played.out.find("out of step"), std::string::npos);
    EXPECT_EQ(played.finalState, launchEnd);
}

TEST_F(RunReplayTest, TheTitleShowPlaysTheBestRunFromItsOwnStart) {
    CommandLine options;
    options.headless = true;
    options.attract = true;
    options.dataDir = tmp.path();
    std::ostringstream out, err;
    int code = 0;
    std::unique_ptr<Session> s = Session::open(options, std::nullopt, out, err, code);
    ASSERT_TRUE(s) << err.str();
    s->driver().run(parseScript("seconds 19.9\n").commands);
    for (int i = 0; i < 20 && !s->attract()->playing(); ++i) s->driver().runFrames(1);
    ASSERT_TRUE(s->attract()->playing());
    const Attract& shown = gameLaunch(s->runtime()).values.attract;
    EXPECT_TRUE(shown.bestRun);
    int highest = 0;
    for (int i = 0; i < 4000 && s->attract()->playing() && highest < best.ghost.score; ++i) {
        s->driver().runFrames(1);
        highest = std::max(highest, shown.score);
    }
    EXPECT_EQ(highest, best.ghost.score);
}

// A run's start that no launch can reach is refused by the reader, as the rest of a replay is.
TEST_F(RunReplayTest, ARunStartOutOfBoundsIsRefused) {
    ASSERT_EQ(decodeReplay(encodeReplay(best)).status, ReplayDecode::Status::Ok);
    struct Case {
        const char* what;
        void (*spoil)(RunStart&);
    };
    const Case cases[] = {
        {"frames", [](RunStart& s) { s.mark.frameCount = 1ull << 40; }},
        {"a clock that is not a number", [](RunStart& s) { s.mark.realClock = std::nan(""); }},
        {"a physics leftover beyond a step", [](RunStart& s) { s.mark.physicsLeftover = 5; }},
        {"a time scale", [](RunStart& s) { s.mark.timeScale = 1e9f; }},
        {"the clock moved two hundred years", [](RunStart& s) { s.mark.wallOffset = 200 * 3.2e7; }},
        {"deaths below zero", [](RunStart& s) { s.cantDeaths = -1; }},
        {"a time of day past any date", [](RunStart& s) { s.toGetAdsMicros = INT64_MAX; }},
        {"a sign the board has not",
         [](RunStart& s) {
             s.carriedSigns.push_back({100000, "level"});
         }},
        {"a sign's words too long",
         [](RunStart& s) {
             s.carriedSigns.push_back({1, std::string(5000, 'x')});
         }},
        {"too many signs", [](RunStart& s) { s.carriedSigns.resize(kMaxCarriedSigns + 1); }},
        {"an ad load that never answers",
         [](RunStart& s) {
             s.ads.pending.push_back({{}, 1e30f});
         }},
    };
    for (const Case& c : cases) {
        Replay spoiled = best;
        c.spoil(*spoiled.runStart);
        const ReplayDecode d = decodeReplay(encodeReplay(spoiled));
        EXPECT_EQ(d.status, ReplayDecode::Status::Damaged) << c.what;
    }
    // The events of a run that began mid-launch come after its start.
    Replay early = best;
    ASSERT_FALSE(early.events.empty());
    early.runStart->mark.frameCount = early.events.front().frame + 1;
    EXPECT_EQ(decodeReplay(encodeReplay(early)).status, ReplayDecode::Status::Damaged);
}

}  // namespace
}  // namespace mw
