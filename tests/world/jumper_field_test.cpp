#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "platform/scene/camera.h"
#include "platform/ui/curve.h"
#include "platform/ui/image.h"
#include "scenario/game_fixture.h"
#include "world/difficult_controller.h"

namespace mw {
namespace {

using JumperField = GameFixture;

TEST_F(JumperField, TheColumnWithTheDefaults) {
    start();
    const float y0 = world().posInitial->worldPosition().y;
    // The scene lays out twelve: the ten of the defaults, then two more full steps.
    const float expected[] = {0, 1.4f, 2.8f, 4.2f, 5.6f, 7.0f, 8.4f, 9.8f, 11.2f, 13.2f, 15.2f, 17.2f};
    ASSERT_EQ(world().gamesObjects.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(world().gamesObjects[static_cast<std::size_t>(i)]->name(),
                  "JUMPER (" + std::to_string(i) + ")");
        EXPECT_NEAR(world().gamesObjects[static_cast<std::size_t>(i)]->worldPosition().y, y0 + expected[i],
                    1e-4)
            << i;
        const float x = world().gamesObjects[static_cast<std::size_t>(i)]->worldPosition().x;
        EXPECT_GE(x, world().posLeft->worldPosition().x);
        EXPECT_LE(x, world().posRight->worldPosition().x);
    }
    EXPECT_NEAR(world().currentY, y0 + 19.2f, 1e-4);
    EXPECT_EQ(world().cantSpecial, 12);
    EXPECT_EQ(world().lastObject, world().gamesObjects.back());
}

TEST_F(JumperField, StepsGrowWithTheLevelFactor) {
    // Level 48 has the table's top jump factor, 2: full step 2 x 1.7, short step 0.7 x that.
    start(1, [](Settings& s) { s.set("Level", 48); });
    const auto& j = world().gamesObjects;
    EXPECT_NEAR(j[1]->worldPosition().y - j[0]->worldPosition().y, 2.38f, 1e-4);
    EXPECT_NEAR(j[9]->worldPosition().y - j[8]->worldPosition().y, 3.4f, 1e-4);
    EXPECT_NEAR(j[7]->worldPosition().y - j[6]->worldPosition().y, 2.38f, 1e-4);
    world().ResetGame();  // every jumper with the full step
    EXPECT_NEAR(j[1]->worldPosition().y - j[0]->worldPosition().y, 3.4f, 1e-4);
}

TEST_F(JumperField, JumpersMoreThanSixBelowTheCharacterAreRecycled) {
    start();
    SceneObject& a = *world().gamesObjects[0];
    SceneObject& b = *world().gamesObjects[1];
    const float cy = character().object().worldPosition().y;
    a.setWorldPosition({0, cy - 5.99f, 0});  // 6 less a rounding margin of the scaled canvas
    b.setWorldPosition({0, cy - 6.01f, 0});
    const float top = world().currentY;
    body().setSimulated(false);  // keep the character where it is for the frame
    frames(1);
    EXPECT_FLOAT_EQ(character().object().worldPosition().y, cy);
    EXPECT_NEAR(a.worldPosition().y, cy - 5.99f, 1e-4);
    EXPECT_NEAR(b.worldPosition().y, top, 1e-4);
    EXPECT_EQ(world().lastObject, &b);
}

TEST_F(JumperField, HoleBarThenSuperJumperWhenBothFallDueInOneFrame) {
    start();
    LogCapture log;
    SceneController& w = world();
    w.ToWaitCoin = 1000;
    w.ToWaitMOVEMENT = 1000;
    w.ToWaitHOLEBAR = 10;
    w.ToWaitBOMB = 10;
    const float freeY = w.currentY;
    const Vec2 last = w.lastPosition;
    w.CheckSpecials();
    EXPECT_NEAR(w.specialHoleBar->worldPosition().y, freeY - 1,
                1e-4);  // half a base step under the free place
    EXPECT_NEAR(w.specialHoleBar->worldPosition().x, last.x, 1e-4);
    EXPECT_NEAR(w.specialJumperPrefab->worldPosition().y, freeY, 1e-4);  // then takes the free place
    const int before = static_cast<int>(w.gamesObjects.size());
    EXPECT_EQ(w.LastHOLEBAR, before);
    EXPECT_EQ(w.LastBOMB, before + 1);  // the hole bar's placement counted
    EXPECT_EQ(w.cantSpecial, before + 2);
    EXPECT_TRUE(w.specialHoleBar->activeSelf());
    EXPECT_TRUE(w.specialJumperPrefab->activeSelf());
    EXPECT_TRUE(w.specialHoleBar->findChild("img1")->activeSelf());
    EXPECT_FALSE(w.specialHoleBar->findChild("exp1")->activeSelf());
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "HoleBar"));
    EXPECT_EQ(log.lines()[1].text, "BOMB");
}

TEST_F(JumperField, TheCoinIsMovedNotPlacedAndMovementRedrawsItsWait) {
    start();
    SceneController& w = world();
    w.ToWaitHOLEBAR = w.ToWaitBOMB = 1000;
    w.ToWaitCoin = 10;
    w.ToWaitMOVEMENT = 10;
    const int placements = w.cantSpecial;
    const float top = w.currentY;
    w.CheckSpecials();
    EXPECT_EQ(w.cantSpecial, placements);
    EXPECT_TRUE(w.prefabCoin->activeSelf());
    const float cy = w.prefabCoin->worldPosition().y;
    EXPECT_GE(cy, top + 0.5f);
    EXPECT_LE(cy, top + 1.5f);
    EXPECT_EQ(w.LastMOVEMENT, placements);
    EXPECT_TRUE(parts().difficult->moves(*w.lastObject));
    EXPECT_GE(w.ToWaitMOVEMENT, 30);
}

TEST_F(JumperField, TheCameraFollowsUpOnlyAboveZeroAndNeverDown) {
    start();
    CameraMovement& cam = *parts().cameraMovement;
    SceneObject& c = character().object();
    body().setSimulated(false);
    EXPECT_FLOAT_EQ(cam.maxY, 0);
    c.setWorldPosition({0, -0.5f, 0});
    frames(1);
    EXPECT_FLOAT_EQ(cam.object().worldPosition().y, 0);
    c.setWorldPosition({0, 3, 0});
    frames(1);
    EXPECT_FLOAT_EQ(cam.maxY, 3);
    EXPECT_FLOAT_EQ(cam.object().worldPosition().y, 3);
    c.setWorldPosition({0, 1, 0});
    frames(1);
    EXPECT_FLOAT_EQ(cam.object().worldPosition().y, 3);
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

using MovingJumpers = GameFixture;

TEST_F(MovingJumpers, AJumperSweepsBetweenTheMarkersUntilItIsPlacedAgain) {
    start();
    DifficultController& d = *parts().difficult;
    SceneObject& jumper = *world().gamesObjects[5];
    const float y = jumper.worldPosition().y;
    d.StartMovement(jumper);
    d.StartMovement(jumper);  // already moving: nothing new
    EXPECT_EQ(d.jumperMovements.size(), 1u);
    float lowX = 1e9f, highX = -1e9f;
    for (int i = 0; i < 150; ++i) {
        frames(1);
        lowX = std::min(lowX, jumper.worldPosition().x);
        highX = std::max(highX, jumper.worldPosition().x);
        ASSERT_NEAR(jumper.worldPosition().y, y, 1e-4);
    }
    // Two seconds of game time cover the whole swing, end to end and never past them.
    EXPECT_NEAR(lowX, world().posLeft->worldPosition().x, 0.05f);
    EXPECT_NEAR(highX, world().posRight->worldPosition().x, 0.05f);
    EXPECT_GE(lowX, world().posLeft->worldPosition().x - 1e-4f);
    EXPECT_LE(highX, world().posRight->worldPosition().x + 1e-4f);

    // Touched: placed at the top and still there after the frames go on.
    body().setSimulated(false);
    const float top = world().currentY;
    world().ChangePos(jumper, false);
    const Vec3 placed = jumper.worldPosition();
    frames(30);
    EXPECT_FALSE(d.moves(jumper));
    EXPECT_NEAR(placed.y, top, 1e-4);
    EXPECT_EQ(jumper.worldPosition(), placed);
    d.StopMovement(jumper);  // nothing to stop: harmless
    d.StopMovement(*world().specialJumperPrefab);
}

TEST_F(MovingJumpers, SlowMotionSlowsTheSwingTenfold) {
    start();
    DifficultController& d = *parts().difficult;
    SceneObject& jumper = *world().gamesObjects[6];
    d.StartMovement(jumper);
    rt->time().setTimeScale(0.1f);
    frames(1);
    const float x0 = jumper.worldPosition().x;
    frames(6);  // 0.1 real seconds: 0.005 of the phase
    EXPECT_LT(std::abs(jumper.worldPosition().x - x0), 0.2f);
}

// At a tenth of the time the phase of a swing advances by 0.05 a real second: with a straight
// curve every frame moves the jumper by the same tenth of what it moves at full speed.
TEST_F(MovingJumpers, AtATenthOfTheTimeEachFrameMovesATenth) {
    start();
    DifficultController& d = *parts().difficult;
    d.curveMovementJumper = Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    const float span = world().posRight->worldPosition().x - world().posLeft->worldPosition().x;
    SceneObject& jumper = *world().gamesObjects[6];
    d.StartMovement(jumper);
    for (const float scale : {1.0f, 0.1f}) {
        rt->time().setTimeScale(scale);
        frames(1);
        const float expected = span * kDt * scale * 0.5f;
        int even = 0;
        float last = jumper.worldPosition().x;
        for (int i = 0; i < 40; ++i) {
            frames(1);
            const float dx = jumper.worldPosition().x - last;
            last = jumper.worldPosition().x;
            even += std::abs(dx - expected) < 0.02f * expected;
        }
        EXPECT_GE(even, 39) << "time scale " << scale;  // one frame may wrap the phase
    }
}

// The colour inversion: six seconds of game time from black pads under a white sky to white pads
// under a black sky, and the next one back.
TEST_F(MovingJumpers, TheColourInversionTradesTheColoursInSixSeconds) {
    start();
    body().setSimulated(false);
    DifficultController& d = *parts().difficult;
    auto colourOf = [](const SceneObject* o) { return o->getComponent<Image>()->color; };
    const SceneObject* bar = world().specialHoleBar;
    const std::vector<const SceneObject*> recoloured = {world().gamesObjects[0], world().gamesObjects.back(),
                                                        &character().object(),   world().specialJumperPrefab,
                                                        bar->findChild("img1"),  bar->findChild("img2")};
    d.startRoutine(d.changeAllColors());
    frames(180);  // three seconds at 60 a second: half way
    for (const SceneObject* o : recoloured) EXPECT_NEAR(colourOf(o).r, 0.5f, 0.01f) << o->name();
    EXPECT_NEAR(rt->scene().mainCamera()->background.r, 0.5f, 0.01f);
    frames(185);
    for (const SceneObject* o : recoloured) EXPECT_EQ(colourOf(o), (Color{1, 1, 1, 1})) << o->name();
    EXPECT_EQ(rt->scene().mainCamera()->background, (Color{0, 0, 0, 1}));
    rt->time().setTimeScale(0.5f);  // game time: twice as long
    d.startRoutine(d.changeAllColors());
    frames(360);
    for (const SceneObject* o : recoloured) EXPECT_NEAR(colourOf(o).r, 0.5f, 0.01f) << o->name();
    frames(370);
    for (const SceneObject* o : recoloured) EXPECT_EQ(colourOf(o), (Color{0, 0, 0, 1})) << o->name();
    EXPECT_EQ(rt->scene().mainCamera()->background, (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace mw
