#include "app/attract_mode.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/script.h"
#include "app/session.h"
#include "character/main_character_controller.h"
#include "game/game_launch.h"
#include "game/game_manager.h"
#include "record/progress_file.h"
#include "replay/attract.h"
#include "replay/replay_reading.h"
#include "scenes/game_scene.h"
#include "scenes/game_scenes.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

// A player past the tutorial with some coins, on the intro of a headless game that has the
// window's attract mode.
class AttractModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        MoneyAndStuff record = MoneyAndStuff::makeNew();
        record.total_money = 40;
        ASSERT_TRUE(writeProgressFile(tmp.file("s.ave"), record).ok());
        tmp.file("settings.txt", "new_tutorial=1\n");
    }
    std::unique_ptr<Session> open(bool attract = true) {
        CommandLine options;
        options.headless = true;
        options.attract = attract;
        options.dataDir = tmp.path();
        options.seed = 4;
        options.seedGiven = true;
        int code = 0;
        std::unique_ptr<Session> s = Session::open(options, std::nullopt, out, err, code);
        EXPECT_TRUE(s) << err.str();
        return s;
    }
    static void play(Session& s, const std::string& script) { s.driver().run(parseScript(script).commands); }
    // The game's logo still up: nothing has reached its intro.
    static bool onIntro(Session& s) { return !currentGameScene(s.runtime())->character->okLogo(); }
    // The demo's state, read with its world in place.
    static std::string demoState(Session& s) {
        std::string state;
        s.attract()->inDemo([&] { state = describeState(*s.attract()->demo()); });
        return state;
    }
    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    test::TempFolder tmp;
    std::ostringstream out, err;
};

TEST_F(AttractModeTest, TwentySecondsUntouchedOnTheIntroLetTheBotClimbUntilTheNextPress) {
    std::unique_ptr<Session> s = open();
    ASSERT_TRUE(s);
    const std::vector<uint8_t> progress = test::fileBytes(tmp.file("s.ave"));
    play(*s, "seconds 19.5\n");
    EXPECT_FALSE(s->attract()->playing());
    play(*s, "seconds 1\n");
    ASSERT_TRUE(s->attract()->playing());
    EXPECT_FALSE(gameLaunch(s->runtime()).values.attract.bestRun);

    // The player's game stands still while the bot climbs in a game of its own.
    Runtime& game = s->runtime();
    const std::uint64_t steps = game.time().physicsStepCount();
    play(*s, "seconds 8\n");
    EXPECT_EQ(game.time().physicsStepCount(), steps);
    const std::string demo = demoState(*s);
    EXPECT_TRUE(has(demo, "\"attract\":{\"active\":true,\"bestRun\":false,")) << demo;
    EXPECT_FALSE(has(demo, "\"maxY\":0,")) << demo;  // the bot got somewhere
    EXPECT_TRUE(onIntro(*s));  // the game's scene is in place again between the demo's frames

    // A tap where it would dismiss the logo ends the demo and does nothing else.
    play(*s, "tap 540 300\nframes 2\n");
    EXPECT_FALSE(s->attract()->playing());
    EXPECT_EQ(s->attract()->demo(), nullptr);
    EXPECT_TRUE(onIntro(*s));
    EXPECT_GT(game.time().physicsStepCount(), steps);
    // The next press is the game's own again.
    play(*s, "tap 540 300\nframes 2\n");
    EXPECT_FALSE(onIntro(*s));
    EXPECT_EQ(test::fileBytes(tmp.file("s.ave")), progress);  // the bot's coins were not the player's
}

TEST_F(AttractModeTest, OnlyTwentySecondsOnTheIntroWithoutAPressStartIt) {
    struct Case {
        const char* what;
        std::string script;  // 40 seconds in all
        bool demo;           // playing at the end
    };
    const Case cases[] = {
        {"a key moving the highlight restarts the count", "seconds 15\nkey Left\nseconds 19\n", false},
        {"... which runs out again", "seconds 15\nkey Left\nseconds 21\n", true},
        {"a button", "seconds 15\npad A\nseconds 25\n", false},
        {"the logo dismissed", "seconds 1\ntap 540 300\nseconds 39\n", false},
        {"paused", "key P\nseconds 40\n", false},
        {"the help panel open", "click buttonAyuda\nseconds 40\n", false},
        {"the languages open", "click buttonIdioma\nseconds 40\n", false},
        {"the best runs open", "click ShowHighScores\nseconds 40\n", false},
        {"... and closed again", "click ShowHighScores\nseconds 1\nclick CloseHighScores\nseconds 21\n",
         true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Session> s = open();
        ASSERT_TRUE(s);
        play(*s, c.script);
        EXPECT_EQ(s->attract()->playing(), c.demo) << c.what;
    }
    // Headless, only --attract asks for it.
    std::unique_ptr<Session> s = open(false);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->attract(), nullptr);
}

// A state line but for whether a demo plays.
std::string withoutAttract(const std::string& state) {
    static const std::regex attract(R"("attract":\{[^}]*\})");
    return std::regex_replace(state, attract, "");
}

std::vector<std::string> statesOf(const std::string& out) {
    std::vector<std::string> states;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("STATE ")) states.push_back(withoutAttract(line));
    return states;
}

// The demo is no part of the player's run: a run with it in the middle, a click of the script
// taken by it among others, replays to the same states without it.
TEST_F(AttractModeTest, ARunWithTheDemoInTheMiddleReplaysWithoutIt) {
    const std::string replay = tmp.file("run.replay");
    const std::string script = tmp.file("run.txt",
                                        "seconds 21\nstate\nclick GoToSkins\nframes 3\nstate\n"
                                        "seconds 21\ntap 540 300\nframes 2\nstate\n"
                                        "autoplay on\nseconds 8\nautoplay off\nrelease\nseconds 12\nstate\n");
    std::ostringstream recordedOut, recordedErr;
    ASSERT_EQ(runApplication({"--headless", "--attract", "--seed", "3", "--data-dir", tmp.path(), "--script",
                              script, "--record", replay},
                             recordedOut, recordedErr),
              0)
        << recordedErr.str();
    const std::string log = recordedOut.str();
    EXPECT_NE(log.find("click GoToSkins: the press ends the attract mode and goes no further"),
              std::string::npos)
        << log;
    const std::vector<std::string> recorded = statesOf(log);
    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_TRUE(has(recorded[1], "\"scene\":0,")) << recorded[1];  // the click did not reach the game
    EXPECT_TRUE(has(recorded[3], "\"gameOver\":true")) << recorded[3];

    std::ostringstream replayedOut, replayedErr;
    ASSERT_EQ(runApplication({"--replay", replay, "--headless"}, replayedOut, replayedErr), 0)
        << replayedErr.str();
    const std::vector<std::string> replayed = statesOf(replayedOut.str());
    ASSERT_EQ(replayed.size(), recorded.size() + 1);
    for (std::size_t i = 0; i < recorded.size(); ++i) EXPECT_EQ(replayed[i], recorded[i]) << "state " << i;
    EXPECT_EQ(replayed.back(), recorded.back());  // it ends where the run ended, no demo frames after
    EXPECT_EQ(replayedOut.str().find("out of step"), std::string::npos);
}

// The physics step and the observable state after each frame, but for whether a demo plays.
std::string comparable(Runtime& rt) {
    static const std::regex attract(R"("attract":\{[^}]*\})");
    return std::to_string(rt.time().physicsStepCount()) + " " +
           std::regex_replace(describeState(rt), attract, "");
}

// A replay played by itself, as `--replay` plays it: the comparable state after each frame.
std::vector<std::string> replayedStates(const Replay& replay) {
    std::vector<std::string> states;
    std::ostringstream out, err;
    CommandLine headless;
    headless.headless = true;
    int code = 0;
    std::unique_ptr<Session> r = Session::open(headless, replay, out, err, code);
    if (!r) {
        ADD_FAILURE() << err.str();
        return states;
    }
    const FrameHooks hooks = r->hooks();
    FrameHooks watching = hooks;
    watching.after = [&] {
        hooks.after();
        states.push_back(comparable(r->runtime()));
    };
    r->driver().setFrameHooks(watching);
    r->playReplay();
    return states;
}

// The best run began with 8 s on the intro: the show skips it, and shows the climb as recorded.
TEST_F(AttractModeTest, TheBestRunsClimbPlaysAsRecordedAndOverAgain) {
    {
        std::unique_ptr<Session> s = open(false);
        ASSERT_TRUE(s);
        play(*s, "seconds 8\nautoplay on\nseconds 10\nautoplay off\nrelease\nseconds 12\n");
    }
    const ReplayDecode best = readReplayFile(tmp.file("best.replay"));
    ASSERT_TRUE(best.replay) << best.error;
    const std::vector<uint8_t> bestBytes = test::fileBytes(tmp.file("best.replay"));
    const std::uint64_t length = best.replay->frameCount();
    ASSERT_GT(length, 800u);

    // The best run replayed by itself, frame by frame.
    const std::vector<std::string> replayed = replayedStates(*best.replay);
    ASSERT_EQ(replayed.size(), length);

    std::unique_ptr<Session> s = open();
    ASSERT_TRUE(s);
    play(*s, "seconds 19.9\n");
    for (int i = 0; i < 20 && !s->attract()->playing(); ++i) play(*s, "frames 1\n");
    ASSERT_TRUE(s->attract()->playing());
    EXPECT_TRUE(gameLaunch(s->runtime()).values.attract.bestRun);
    // Frame after frame of the game, the demo is where the best run was at the same frame of
    // its own. It is seen only climbing: a frame of the game where it does not climb has run
    // as many frames of it unseen as one may. Once over, it begins again.
    std::uint64_t gameFrames = 0, last = 0;
    std::optional<std::uint64_t> restartedAt;
    for (std::uint64_t i = 0; i < length && !restartedAt; ++i) {
        play(*s, "frames 1\n");
        ASSERT_TRUE(s->attract()->playing());
        std::uint64_t frame = 0;
        std::string demo;
        bool climbing = false;
        s->attract()->inDemo([&] {
            Runtime& rt = *s->attract()->demo();
            frame = rt.time().frameCount();
            demo = comparable(rt);
            climbing =
                currentGameScene(rt)->character->okLogo() && !gameLaunch(rt).values.gameOver && !rt.paused();
        });
        if (frame < last) {
            restartedAt = frame;
            break;
        }
        ++gameFrames;
        ASSERT_GE(frame, 1u);
        ASSERT_EQ(demo, replayed[frame - 1]) << "frame " << frame;
        if (!climbing && frame != length) {
            EXPECT_EQ(frame - last, static_cast<std::uint64_t>(AttractMode::kUnseenFramesPerFrame)) << frame;
        }
        last = frame;
    }
    EXPECT_GE(last + 1, length);  // to its end
    ASSERT_TRUE(restartedAt) << "the demo began again";
    EXPECT_LE(*restartedAt, static_cast<std::uint64_t>(AttractMode::kUnseenFramesPerFrame));
    EXPECT_LT(gameFrames, length - 7 * 60);  // the intro's 8 s were hardly seen
    EXPECT_EQ(test::fileBytes(tmp.file("best.replay")), bestBytes);
}

// A best run of every kind, recorded at a screen of its own (a new player's tutorial, panels and
// a question on the intro, pauses, a lost focus, a video and its power jump, the skin screen, a
// restart, keys, the pad, a window resized mid-run), shown by a game at another screen through
// the title show's own path: the show is where `--replay` of the run is at every frame, it is
// seen only climbing (never over, paused, under a video or the tutorial's screen), the state's
// `attract` tells its score and frame, and it reaches the run's best score.
TEST_F(AttractModeTest, ABestRunOfEveryKindClimbsInTheShowAsItDidAtItsOwnScreen) {
    struct Case {
        const char* what;
        int width, height;  // the screen the run is played at
        bool newPlayer;     // else past the tutorial
        std::string script;
        int resizedWidth = 0, resizedHeight = 0;  // the window resized, then `after` plays
        std::string after;
    };
    const Case cases[] = {
        {"panels, the reset question, a pause, a video, a restart", 540, 960, true,
         "seconds 1.6\nclick buttonAyuda\nseconds 0.6\nclick ResetProgress\nseconds 0.5\nclick KeepProgress\n"
         "seconds 0.3\nclick CloseHelp\nseconds 0.3\nclick buttonIdioma\nseconds 0.6\nclick CloseLanguage\n"
         "seconds 0.5\nkey Space\nseconds 1.2\nkey Space\nseconds 0.4\nkey Space\nautoplay on\nseconds 4\n"
         "key P\nseconds 0.5\nkey P\nseconds 14\nautoplay off\nseconds 7\nclick buttonAd\nseconds 1\n"
         "ads finish\nseconds 1\nautoplay on\nseconds 10\nautoplay off\nseconds 8\nclick Restart\nseconds 2\n"
         "key Space\nseconds 1.2\nkey Space\nseconds 0.5\nautoplay on\nseconds 6\nautoplay off\nseconds 8\n",
         0, 0, ""},
        {"keys, the tutorial's freeze, a lost focus", 720, 1280, true,
         "seconds 1\nkey Space\nseconds 1.5\nkey Space\nseconds 0.5\nkey Space\nkey Left down\nseconds 0.4\n"
         "key Left up\nautoplay on\nseconds 5\nautoplay off\nrelease\nfocus off\nseconds 1\nfocus on\n"
         "seconds 0.5\nkey P\nautoplay on\nseconds 8\nautoplay off\nrelease\nseconds 10\n",
         0, 0, ""},
        {"the pad alone, the window resized mid-run", 480, 854, false,
         "seconds 1\npad A\nseconds 1.5\npad A\nseconds 0.3\npad stick -1 0\nseconds 0.3\npad stick 0 0\n"
         "autoplay on\nseconds 4\n",
         900, 1600,
         "seconds 5\nautoplay off\nrelease\npad Start\nseconds 1\npad Start\nautoplay on\nseconds 4\n"
         "autoplay off\nrelease\nseconds 10\n"},
        {"taps on a wide screen, after the skin screen", 1280, 720, false,
         "seconds 1\nclick buttonSkins\nseconds 1.5\nback\nseconds 2\ntap 640 100\nseconds 1.5\n"
         "tap 640 100\nautoplay on\nseconds 9\nautoplay off\nrelease\nseconds 10\n",
         0, 0, ""},
    };
    static const std::regex attractState(
        R"re("attract":\{"active":true,"bestRun":true,"score":(\d+),"frame":(\d+)\})re");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        if (!c.newPlayer) folder.file("settings.txt", "new_tutorial=1\n");
        CommandLine options;
        options.headless = true;
        options.dataDir = folder.path();
        options.seed = 5;
        options.seedGiven = true;
        int code = 0;
        {
            options.screenWidth = c.width;
            options.screenHeight = c.height;
            std::unique_ptr<Session> s = Session::open(options, std::nullopt, out, err, code);
            ASSERT_TRUE(s) << err.str();
            s->driver().run(parseScript(c.script).commands);
            if (c.resizedWidth) {
                s->runtime().input().setScreenSize(c.resizedWidth, c.resizedHeight);
                s->driver().run(parseScript(c.after).commands);
            }
        }
        const ReplayDecode best = readReplayFile(folder.file("best.replay"));
        ASSERT_TRUE(best.replay) << best.error;
        ASSERT_EQ(best.replay->screenWidth, c.width);
        const std::uint64_t length = best.replay->frameCount();
        // A run that began mid-launch counts its frames on from the launch's.
        const std::uint64_t first = best.replay->runStart ? best.replay->runStart->mark.frameCount : 0;

        // The best run under `--replay`, frame by frame.
        const std::vector<std::string> replayed = replayedStates(*best.replay);
        ASSERT_EQ(replayed.size(), length);

        // The title show of a game at the default screen, watched at every picture it draws.
        options.attract = true;
        options.screenWidth.reset();
        options.screenHeight.reset();
        std::unique_ptr<Session> s = Session::open(options, std::nullopt, out, err, code);
        ASSERT_TRUE(s) << err.str();
        const FrameHooks hooks = s->hooks();
        FrameHooks watching = hooks;
        std::vector<std::string> seen;
        watching.instead = [&](float seconds, const std::function<void(Runtime&)>& draw) {
            return hooks.instead(seconds, [&](Runtime& shown) {
                // Drawn with the show's world in place.
                if (&shown != &s->runtime())
                    seen.push_back(
                        describeState(shown) +
                        (currentGameScene(shown)->gameManager->tutorialScreenUp() ? " tutorial" : ""));
                draw(shown);
            });
        };
        s->driver().setFrameHooks(watching);
        s->driver().run(parseScript("seconds 19.9\n").commands);
        for (int i = 0; i < 20 && !s->attract()->playing(); ++i) s->driver().runFrames(1);
        ASSERT_TRUE(s->attract()->playing());
        int highest = 0;
        std::uint64_t last = 0;
        for (std::uint64_t i = 0; i < length; ++i) {
            s->driver().runFrames(1);
            ASSERT_TRUE(s->attract()->playing());
            std::uint64_t frame = 0;
            std::string demo;
            s->attract()->inDemo([&] {
                frame = s->attract()->demo()->time().frameCount();
                demo = comparable(*s->attract()->demo());
            });
            if (frame < last) break;  // over, and once more from the start
            last = frame;
            ASSERT_EQ(demo, replayed[frame - first - 1]) << "frame " << frame;
            const std::string game = describeState(s->runtime());
            std::smatch m;
            ASSERT_TRUE(std::regex_search(game, m, attractState)) << game;
            EXPECT_EQ(std::stoull(m[2]), frame);
            const int score = std::stoi(m[1]);
            EXPECT_TRUE(has(demo, "\"score\":" + std::to_string(score) + ",")) << frame;
            highest = std::max(highest, score);
        }
        EXPECT_GE(last + 1, length);  // to its end
        EXPECT_EQ(highest, best.replay->ghost.score);
        EXPECT_GT(highest, 20);
        ASSERT_GT(seen.size(), 100u);
        for (const std::string& state : seen) {
            EXPECT_TRUE(has(state, "\"gameOver\":false") && has(state, "\"paused\":false,") &&
                        has(state, "\"fullScreen\":\"none\"") && has(state, "\"scene\":0,") &&
                        !has(state, " tutorial"))
                << state;
            if (::testing::Test::HasFailure()) break;
        }
    }
}

}  // namespace
}  // namespace mw
