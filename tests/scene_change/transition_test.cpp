#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "scenario/game_fixture.h"
#include "scene_change/transition_and_change.h"

namespace mw {
namespace {

// A bare panel with the default positions.
struct SlideFixture : ::testing::Test {
    Runtime rt;
    TransitionAndChange* slide = nullptr;
    void SetUp() override {
        rt.registerScene(
            0, [this](Scene& s) { slide = &s.createObject("panel").addComponent<TransitionAndChange>(); });
        rt.registerScene(1, [](Scene& s) { s.createObject("next"); });
        rt.loadSceneNow(0);
    }
    float x() const { return slide->object().localPosition().x; }
};

TEST_F(SlideFixture, OpensToTheLeftThenClosesFromTheRightAndLoads) {
    EXPECT_TRUE(slide->isTransitioning);  // busy from creation
    for (int i = 0; i < 40; ++i) rt.step(1.0f / 60);
    EXPECT_FALSE(slide->isTransitioning);
    EXPECT_FLOAT_EQ(x(), -768);
    slide->PlaySlider(slide->posRight, {0, 0}, 1);
    EXPECT_TRUE(slide->isTransitioning);
    EXPECT_GT(x(), 700);  // the first position is one frame's step along
    for (int i = 0; i < 29; ++i) rt.step(1.0f / 60);
    EXPECT_EQ(rt.scene().number(), 0);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_EQ(slide->object().localPosition().y, 0);
    rt.step(1.0f / 60);  // the load requested at the last step happens now
    rt.step(1.0f / 60);
    EXPECT_EQ(rt.scene().number(), 1);
}

TEST_F(SlideFixture, RunsInGameTime) {
    rt.step(0.5f);  // a long frame: one position update finishes it
    rt.step(0.01f);
    EXPECT_FALSE(slide->isTransitioning);
    slide->PlaySlider(slide->posRight, {0, 0}, -1);
    rt.time().setTimeScale(0);
    for (int i = 0; i < 120; ++i) rt.step(1.0f / 60);
    EXPECT_TRUE(slide->isTransitioning);  // frozen time: it never ends
    EXPECT_GT(x(), 700);
}

using SceneChange = GameFixture;

TEST_F(SceneChange, ARestartDuringTheOpeningSlideIsIgnored) {
    LogCapture log;  // each game scene logs the start of its explosion pool once
    start();
    game().Restart();
    frames(40);
    EXPECT_EQ(log.count("BEGIN CHECK PARTICLES"), 1);  // no reload happened
    game().Restart();
    seconds(0.6f);
    frames(1);
    EXPECT_EQ(log.count("BEGIN CHECK PARTICLES"), 2);  // a new run
}

}  // namespace
}  // namespace mw
