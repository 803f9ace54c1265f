#include "replay/ghost.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "replay/best_run.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

class GhostTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A best climb that rises straight up beside the floor's middle.
        for (int i = 0; i < 150; ++i) best.points.push_back({1.5f, -3.45f + 0.1f * static_cast<float>(i)});
        best.score = 40;
    }
    Ghost& ghost() const { return *parts().ghost; }
    void startPastTheTutorial() {
        start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    }
    GhostTrack best;
};

TEST_F(GhostTest, ClimbsTheBestRunOnePointAPhysicsStepFromTheLaunch) {
    atStart.bestRun.track = best;
    startPastTheTutorial();
    EXPECT_TRUE(ghost().shown());
    EXPECT_EQ(ghost().position(), best.points[0]);  // waiting at the start of the climb
    // See-through, and dressed as the character is.
    Image& look = *ghost().figure->getComponent<Image>();
    EXPECT_LT(look.color.a, 0.6f);
    Image& skin = *character().object().getComponent<Image>();
    skin.sprite = store().skinSprite(3);
    frames(1);
    EXPECT_EQ(look.sprite, skin.sprite);
    launch();
    for (int n : {3, 40}) {
        const std::uint64_t before = rt->time().physicsStepCount();
        const std::size_t climbed = ghost().climb().points.size();
        frames(n);
        // Every physics step since the launch adds a point to the climb and moves the ghost one on.
        const std::size_t step = ghost().climb().points.size();
        EXPECT_EQ(step - climbed, rt->time().physicsStepCount() - before);
        ASSERT_LT(step, best.points.size());
        EXPECT_EQ(ghost().position(), best.points[step]);
        EXPECT_EQ(ghost().figure->worldPosition().xy(), best.points[step]);
        const std::string state = describeState(*rt);
        EXPECT_NE(state.find("\"ghost\":{\"active\":true,\"x\":1.5,"), std::string::npos) << state;
    }
    // The star stands at the best height.
    EXPECT_TRUE(ghost().marker->activeInHierarchy());
    EXPECT_FLOAT_EQ(ghost().marker->worldPosition().y, best.points.back().y);
    // Once the best climb is over, so is its ghost.
    seconds(3.5f);
    EXPECT_FALSE(ghost().shown());
    EXPECT_FALSE(ghost().figure->activeInHierarchy());
}

TEST_F(GhostTest, AGameOverThatBeatsTheBestOffersTheClimbAndOnlyThen) {
    for (int score : {40, 41}) {
        atStart.bestRun.track = best;
        startPastTheTutorial();
        launch();
        seconds(1);
        character().score = score;
        // A fall below the screen ends the run.
        body().setSimulated(false);
        character().object().setWorldPosition({0, -9, 0});
        frames(2);
        ASSERT_TRUE(launchState().gameOver);
        if (score <= best.score) {
            EXPECT_FALSE(launchState().bestRun.newBest) << score;
            EXPECT_EQ(launchState().bestRun.track.points, best.points);
        } else {
            EXPECT_TRUE(launchState().bestRun.newBest) << score;
            EXPECT_EQ(launchState().bestRun.track.score, score);
            // The climb as it stood at the game over (the climb goes on recording after it, for a
            // power jump may continue it).
            const auto& climb = ghost().climb().points;
            ASSERT_LE(launchState().bestRun.track.points.size(), climb.size());
            EXPECT_GT(launchState().bestRun.track.points.size(), 50u);
            EXPECT_TRUE(std::equal(launchState().bestRun.track.points.begin(),
                                   launchState().bestRun.track.points.end(), climb.begin()));
        }
    }
    // The new best is the ghost of the next run.
    const GhostTrack offered = launchState().bestRun.track;
    rt->loadScene(0);
    frames(2);
    EXPECT_EQ(ghost().position(), offered.points.front());
}

TEST_F(GhostTest, TheToggleHidesItAndIsRemembered) {
    atStart.bestRun.track = best;
    startPastTheTutorial();
    ASSERT_TRUE(ghost().ghost_toggle->isOn());
    ghost().ghost_toggle->setIsOn(false);
    EXPECT_EQ(rt->settings().get("ghost", -1), 0);
    EXPECT_FALSE(ghost().figure->activeInHierarchy());
    EXPECT_FALSE(ghost().marker->activeInHierarchy());
    rt->loadScene(0);
    frames(2);
    EXPECT_FALSE(ghost().ghost_toggle->isOn());
    EXPECT_FALSE(ghost().shown());
    ghost().ghost_toggle->setIsOn(true);
    EXPECT_TRUE(ghost().figure->activeInHierarchy());
}

TEST_F(GhostTest, WithoutABestRunThereIsNoGhost) {
    startPastTheTutorial();
    launch();
    frames(10);
    EXPECT_FALSE(ghost().shown());
    EXPECT_FALSE(ghost().figure->activeInHierarchy());
    EXPECT_FALSE(ghost().marker->activeInHierarchy());
    EXPECT_EQ(ghost().position(), (Vec2{}));
}

}  // namespace
}  // namespace mw
