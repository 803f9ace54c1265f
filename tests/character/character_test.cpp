#include <gtest/gtest.h>

#include "character/input_touch.h"
#include "character/objects_pool.h"
#include "platform/device/device.h"
#include "platform/particles/particle_emitter.h"
#include "platform/ui/pointer_events.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

TEST(SteeringLines, OnA999PixelScreen) {
    // The results fit whole-number division first: 999 / 10 is 99, giving 99 x 5 = 495 here and 99
    // x 6 = 594 for the tap line, where 0.6 x 999 would give 599.
    EXPECT_EQ(InputTouch::steeringLine(999), 495);
    EXPECT_EQ(MainCharacterController::tapLine(999), 594);
    EXPECT_EQ(InputTouch::centreLine(1081), 540);
}

using Steering = GameFixture;

TEST_F(Steering, PressesOnEachSideTheCentreLineAndTheSteeringLine) {
    start();
    seconds(0.6f);  // the opening slide, which takes the presses it covers, is gone
    rt->input().setScreenSize(1000, 999);
    InputTouch& in = *gameLaunch(*rt).live.inputTouch;
    rt->input().pointerDown({600, 100});
    frames(6);  // 0.1 s at 4 a second
    EXPECT_NEAR(in.HorizontalTouch, 0.4f, 1e-4);
    rt->input().pointerMove({500, 100});  // on the centre line: left
    frames(3);
    EXPECT_NEAR(in.HorizontalTouch, 0.2f, 1e-4);
    rt->input().pointerMove({900, 495});  // on the steering line: frozen, and it is a vertical press
    frames(10);
    EXPECT_NEAR(in.HorizontalTouch, 0.2f, 1e-4);
    EXPECT_TRUE(in.VerticalTouch);
    rt->input().pointerMove({900, 100});
    frames(60);
    EXPECT_FLOAT_EQ(in.HorizontalTouch, 1.0f);  // clamped
    rt->input().pointerUp({900, 100});
    frames(14);  // 1 - 14 x 4/60 = 0.0667
    EXPECT_NEAR(in.HorizontalTouch, 1 - 14 * 4.0f / 60, 1e-4);
    frames(2);  // passes below 0 for one frame
    EXPECT_LT(in.HorizontalTouch, 0);
    frames(1);
    EXPECT_EQ(in.HorizontalTouch, 0.0f);
    frames(5);
    EXPECT_EQ(in.HorizontalTouch, 0.0f);
    EXPECT_FALSE(in.VerticalTouch);
}

using Character = GameFixture;

TEST_F(Character, TheFirstTapHidesTheLogoAndOnlyATapAfterTheFadeLaunches) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    seconds(0.5f);
    ASSERT_TRUE(character().isGrounded);
    tap(540, 1920 * 0.6f + 5);  // above the tap line: nothing
    EXPECT_FALSE(character().okLogo());
    launchState().okAdCoins = true;
    tap();
    EXPECT_TRUE(character().okLogo());
    EXPECT_FALSE(launchState().okAdCoins);  // a returning player's logo tap clears the coin offer flag
    EXPECT_TRUE(parts().gameManager->nextImprove->activeSelf());
    seconds(0.3f);
    tap();  // still fading: no launch
    EXPECT_TRUE(character().isGrounded);
    seconds(1);
    EXPECT_TRUE(game().finishHide);
    tap();
    EXPECT_FALSE(character().isGrounded);
    EXPECT_TRUE(character().okTutorial());
    frames(3);
    EXPECT_GT(body().velocity().y, 5);
}

TEST_F(Character, AFirstTimePlayerHangsUntilATapBelowTheLine) {
    start();
    EXPECT_FALSE(game().TutorialAlreadyLearned);
    launch();
    seconds(0.3f);
    EXPECT_FALSE(body().simulated());
    EXPECT_TRUE(rt->settings().has("new_tutorial"));
    const float y = character().object().worldPosition().y;
    tap(540, 1800);  // above the tap line: still hanging
    seconds(0.2f);
    EXPECT_FALSE(body().simulated());
    EXPECT_FLOAT_EQ(character().object().worldPosition().y, y);
    tap();
    frames(2);
    EXPECT_TRUE(body().simulated());
    EXPECT_TRUE(character().okTutorial());
}

TEST_F(Character, AJumperTouchedWhileRisingFastIsRecycledWithoutABounce) {
    start(1, [](Settings& s) { s.set("Level", 1); });  // jump factor 1.1: js = 33, refused above 6.6
    SceneObject& jumper = *world().gamesObjects[3];
    const float top = world().currentY;
    // 7 is just over the limit of 33 / 5 = 6.6 and the 6.5 used below is just under it.
    body().setVelocity({0, 7});
    character().onTriggerBegin(jumper);
    EXPECT_FLOAT_EQ(body().velocity().y, 7);  // no bounce
    EXPECT_NEAR(jumper.worldPosition().y, top, 1e-4);
    EXPECT_EQ(world().lastObject, &jumper);
    EXPECT_EQ(parts().pool->selectedParticlesLow.size(), 1u);  // the explosion shows anyway
    body().setVelocity({0, 6.5f});
    character().onTriggerBegin(*world().gamesObjects[4]);
    EXPECT_FLOAT_EQ(body().velocity().y, 0);  // the bounce: speed cleared, the force comes with the step
    frames(2);
    EXPECT_GT(body().velocity().y, 7);  // 33 x 0.02 / mass, less a frame of gravity
}

TEST_F(Character, HeightIsScoredOnceWithTheLevelFactorAndTheBonus) {
    // Level 9 gives 4 points a unit of height.
    start(1, [](Settings& s) {
        s.set("Level", 9);
        s.set("new_tutorial", 1);
    });
    launch();
    // Keeps gravity and leftover launch speed from moving the character, so its height changes
    // only where the test sets it.
    body().setSimulated(false);
    SceneObject& c = character().object();
    c.setWorldPosition({0, 2, 0});
    // Scores the climb to 2 before the readings are taken, so the move to 12 is worth exactly 10 x
    // 4 = 40.
    frames(1);
    const float f0 = character().fscore;
    const double e0 = store().moneyAndStuff.exp;
    character().times2 = true;
    c.setWorldPosition({0, 12, 0});
    frames(1);
    EXPECT_NEAR(character().fscore - f0, 40, 1e-3);
    // With times2 set, experience gains 5 more than the 40 points, while the score gets no bonus.
    EXPECT_NEAR(store().moneyAndStuff.exp - e0, 45, 1e-3);
    EXPECT_EQ(character().score, static_cast<int>(character().fscore));
    c.setWorldPosition({0, 8, 0});
    frames(1);
    c.setWorldPosition({0, 12, 0});
    frames(1);
    EXPECT_NEAR(character().fscore - f0, 40, 1e-3);  // lost and regained: nothing
}

TEST_F(Character, CoinsCountAndSaveButNotAfterGameOver) {
    start();
    SceneObject& coin = *world().prefabCoin;
    coin.setActive(true);
    character().onTriggerBegin(coin);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_EQ(store().moneyAndStuff.total_money, 1);
    coin.setActive(true);
    launchState().gameOver = true;
    character().onTriggerBegin(coin);
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_EQ(store().moneyAndStuff.total_money, 1);
}

TEST_F(Character, ASuperJumperSlowsTheGameForOneRealSecondAndTheBackKeyQuitsThroughThePauseCard) {
    start();
    SceneObject& super = *world().specialJumperPrefab;
    super.setActive(true);
    character().onTriggerBegin(super);
    EXPECT_FLOAT_EQ(rt->time().timeScale(), 0.1f);
    EXPECT_FALSE(super.activeSelf());
    EXPECT_EQ(rt->device().vibrations(), 1);
    seconds(0.9f);
    EXPECT_FLOAT_EQ(rt->time().timeScale(), 0.1f);
    // Now 1.1 real seconds have passed but only 0.11 s of game time, so a wait on the game clock
    // would still be running.
    seconds(0.2f);
    EXPECT_FLOAT_EQ(rt->time().timeScale(), 1.0f);
    rt->input().backKey();
    frames(1);
    EXPECT_FALSE(rt->device().quitRequested());
    EXPECT_TRUE(rt->paused());
    EXPECT_TRUE(clickByName(*rt, "Quit"));
    EXPECT_TRUE(rt->device().quitRequested());
}

// The super jumper lights the smoke trail for two seconds (the power jump's lasts longer).
TEST_F(Character, ASuperJumperLightsASmokeTrailOfTwoSeconds) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    ParticleEmitter& trail = *character().SmokeTrail;
    trail.duration = 9;
    ASSERT_TRUE(trail.isStopped());
    SceneObject& super = *world().specialJumperPrefab;
    super.setActive(true);
    character().onTriggerBegin(super);
    EXPECT_FLOAT_EQ(trail.duration, 2);
    EXPECT_FALSE(trail.isStopped());
}

// While the ad spinner turns the character neither launches, dismisses the logo nor steers.
TEST_F(Character, TheSpinnerBlocksTapsAndSteering) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    seconds(0.5f);  // on the floor
    game().spinner->setActive(true);
    tap();
    EXPECT_FALSE(character().okLogo());
    game().spinner->setActive(false);
    tap();
    EXPECT_TRUE(character().okLogo());
    seconds(1.2f);
    game().spinner->setActive(true);
    tap();
    seconds(0.3f);
    EXPECT_TRUE(character().isGrounded);  // no launch
    game().spinner->setActive(false);
    tap();
    frames(3);
    EXPECT_FALSE(character().isGrounded);
    EXPECT_GT(body().velocity().y, 1);
}

// Steering turns the character at 250 degrees a second, but not in slow motion, where it keeps
// its sideways speed.
TEST_F(Character, SlowMotionKeepsTheSideSpeedButNotTheTurn) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    launch();
    rt->input().pointerDown({1000, 200});
    seconds(0.5f);  // full steering to the right
    ASSERT_FLOAT_EQ(character().axis(), 1);
    const float r0 = body().rotation();
    frames(6);
    EXPECT_NEAR(body().rotation() - r0, -250 * 6 * kDt, 0.5f);
    rt->time().setTimeScale(0.1f);
    const float r1 = body().rotation();
    frames(30);
    EXPECT_FLOAT_EQ(body().rotation(), r1);
    EXPECT_FLOAT_EQ(body().velocity().x, character().velSpeed);
}

}  // namespace
}  // namespace mw
