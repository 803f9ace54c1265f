#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/window_loop.h"
#include "character/main_character_controller.h"
#include "game/game_launch.h"
#include "platform/physics/body.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "scenes/game_scene.h"
#include "scenes/game_scenes.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

// The physics step and the whole observable state after a frame.
std::string stepAndState(Runtime& runtime) {
    return std::to_string(runtime.time().physicsStepCount()) + " " + describeState(runtime);
}

// Notes where the character is and how fast it goes at every physics step. It is kept alive
// through the scene loads of restarts.
class StepProbe : public Component {
public:
    explicit StepProbe(std::vector<std::string>& steps) : steps_(steps) {}
    void onPhysicsStep() override {
        const GameSceneParts* parts = currentGameScene(runtime());
        if (!parts || !parts->character || !parts->character->rigid2D) return;
        const Vec3 p = parts->character->object().worldPosition();
        const Vec2 v = parts->character->rigid2D->velocity();
        steps_.push_back(std::to_string(runtime().time().physicsStepCount()) + " " + std::to_string(p.x) +
                         " " + std::to_string(p.y) + " " + std::to_string(v.x) + " " + std::to_string(v.y));
    }

private:
    std::vector<std::string>& steps_;
};

void probeSteps(Runtime& runtime, std::vector<std::string>& steps) {
    SceneObject& probe = runtime.scene().createObject("StepProbe");
    probe.addComponent<StepProbe>(steps);
    probe.keepAlive();
}

// The bot plays in the real window loop, whose frame times are stretched unevenly on top of the
// measured ones; played again headless, the replay is in the same state after every frame, and
// the character in the same place at the same speed at every physics step.
TEST(WindowReplay, ARunInTheWindowReplaysHeadlessToTheSameStateAtEveryStep) {
    test::TempFolder tmp;
    tmp.file("settings.txt", "new_tutorial=1\n");
    CommandLine live;
    live.dataDir = tmp.path();
    live.autoplay = true;
    live.seed = 9;
    live.seedGiven = true;
    std::ostringstream out, err;
    int code = 0;
    std::unique_ptr<Session> session = Session::open(live, std::nullopt, out, err, code);
    ASSERT_TRUE(session) << err.str();
    session->autoplay().setRestartAfterGameOver(true);

    std::vector<std::string> played, playedSteps;
    std::vector<float> frameTimes;
    const FrameHooks hooks = session->hooks();
    WindowLoopOptions window;
    window.width = 270;
    window.height = 480;
    window.hooks.before = [&](float seconds) {
        static constexpr float kStretch[] = {1, 2.5f, 0.4f, 1.7f, 3};
        return hooks.before(seconds * kStretch[frameTimes.size() % 5] + 0.001f);
    };
    window.hooks.after = [&] {
        hooks.after();
        Runtime& rt = session->runtime();
        frameTimes.push_back(rt.time().realDeltaTime());
        played.push_back(stepAndState(rt));
        if (played.size() == 1) probeSteps(rt, playedSteps);
        if (played.size() == 400) rt.device().quit();
    };
    code = runWindowLoop(session->runtime(), session->autoplay(), window);
    if (code != 0) GTEST_SKIP() << "no window here: " << err.str();
    ASSERT_EQ(played.size(), 400u);
    ASSERT_NE(frameTimes.front(), frameTimes[1]);  // the frame times did vary
    const Replay replay = session->recorder().replay();
    session.reset();

    CommandLine headless;
    headless.headless = true;
    std::unique_ptr<Session> again = Session::open(headless, replay, out, err, code);
    ASSERT_TRUE(again) << err.str();
    std::vector<std::string> replayed, replayedSteps;
    const FrameHooks replayHooks = again->hooks();
    FrameHooks watching = replayHooks;
    watching.after = [&] {
        replayHooks.after();
        replayed.push_back(stepAndState(again->runtime()));
        if (replayed.size() == 1) probeSteps(again->runtime(), replayedSteps);
    };
    again->driver().setFrameHooks(watching);
    again->playReplay();
    ASSERT_EQ(replayed.size(), played.size());
    for (std::size_t i = 0; i < played.size(); ++i) ASSERT_EQ(replayed[i], played[i]) << "frame " << i + 1;
    ASSERT_GT(playedSteps.size(), 300u);
    ASSERT_GE(replayedSteps.size(), playedSteps.size());
    for (std::size_t i = 0; i < playedSteps.size(); ++i)
        ASSERT_EQ(replayedSteps[i], playedSteps[i]) << "step " << i;
    // The climb got somewhere, so the states compared are not those of a character standing still.
    EXPECT_GT(again->runtime().time().physicsStepCount(), 300u) << played.back();
    EXPECT_EQ(out.str().find("out of step"), std::string::npos);
}

// The other way round: a headless run with the bot, played back in the real window loop (whose
// own frame times the replay's replace), is in the same state after every frame.
TEST(WindowReplay, AHeadlessRunReplaysInTheWindowToTheSameStateAtEveryStep) {
    test::TempFolder tmp;
    tmp.file("settings.txt", "new_tutorial=1\n");
    CommandLine headless;
    headless.headless = true;
    headless.dataDir = tmp.path();
    headless.seed = 6;
    headless.seedGiven = true;
    std::ostringstream out, err;
    int code = 0;
    std::unique_ptr<Session> session = Session::open(headless, std::nullopt, out, err, code);
    ASSERT_TRUE(session) << err.str();
    std::vector<std::string> played;
    const FrameHooks hooks = session->hooks();
    FrameHooks watching = hooks;
    watching.after = [&] {
        hooks.after();
        played.push_back(stepAndState(session->runtime()));
    };
    session->driver().setFrameHooks(watching);
    session->autoplay().setEnabled(true);
    session->driver().runFrames(300);
    const Replay replay = session->recorder().replay();
    session.reset();

    CommandLine live;
    std::unique_ptr<Session> again = Session::open(live, replay, out, err, code);
    ASSERT_TRUE(again) << err.str();
    std::vector<std::string> replayed;
    const FrameHooks replayHooks = again->hooks();
    WindowLoopOptions window;
    window.width = 270;
    window.height = 480;
    window.quitAfter = 30;  // a safety net: the test quits long before
    window.hooks = replayHooks;
    window.hooks.after = [&] {
        replayHooks.after();
        if (replayed.size() < played.size()) replayed.push_back(stepAndState(again->runtime()));
        if (replayed.size() == played.size()) again->runtime().device().quit();
    };
    code = runWindowLoop(again->runtime(), again->autoplay(), window);
    if (code != 0) GTEST_SKIP() << "no window here: " << err.str();
    ASSERT_EQ(replayed.size(), played.size());
    for (std::size_t i = 0; i < played.size(); ++i) ASSERT_EQ(replayed[i], played[i]) << "frame " << i + 1;
    EXPECT_GT(again->runtime().time().physicsStepCount(), 250u);
    EXPECT_EQ(out.str().find("out of step"), std::string::npos);
}

}  // namespace
}  // namespace mw
