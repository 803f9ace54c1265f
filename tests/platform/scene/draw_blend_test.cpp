#include "platform/scene/draw_blend.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace mw {
namespace {

// Keeps its object at the height of another every frame, as the camera follows the character.
class Follow : public Component {
public:
    SceneObject* target = nullptr;
    void onFrame() override { object().setWorldPosition({0, target->worldPosition().y, 0}); }
};

// A body rising at 5 units a second without gravity, and a follower of it; both blended.
class DrawBlendTest : public ::testing::Test {
protected:
    Runtime rt;
    SceneObject* riser = nullptr;
    SceneObject* follower = nullptr;

    void SetUp() override {
        rt.registerScene(0, [this](Scene& s) {
            rt.physics().setGravity({0, 0});
            riser = &s.createObject("riser");
            Body& b = riser->addComponent<Body>();
            b.setVelocity({0, 5});
            riser->addComponent<DrawBlend>();
            follower = &s.createObject("follower");
            follower->addComponent<Follow>().target = riser;
            follower->addComponent<DrawBlend>();
        });
        rt.loadSceneNow(0);
    }
};

struct Rate {
    float hz;
    float timeScale;
};

class DrawBlendRates : public DrawBlendTest, public ::testing::WithParamInterface<Rate> {};

// At every display rate and in slow motion, the drawn height moves on every frame by the time
// the frame took, while the stepped height moves only when the physics steps.
TEST_P(DrawBlendRates, EveryFrameMovesByEvenAmounts) {
    const Rate rate = GetParam();
    rt.time().setTimeScale(rate.timeScale);
    const float dt = 1 / rate.hz;
    const float expected = 5 * dt * rate.timeScale;
    // Past the first two steps, before which there is no history to blend over.
    while (rt.time().steppedClock() < 0.05) rt.step(dt);
    float lastBody = drawnPose(*riser).position.y;
    float lastFollower = drawnPose(*follower).position.y;
    int frozenStepped = 0;
    float lastStepped = riser->worldPosition().y;
    for (int i = 0; i < 300; ++i) {
        rt.step(dt);
        const float body = drawnPose(*riser).position.y;
        const float follow = drawnPose(*follower).position.y;
        EXPECT_NEAR(body - lastBody, expected, expected * 0.02f) << "frame " << i;
        EXPECT_NEAR(follow - lastFollower, expected, expected * 0.02f) << "frame " << i;
        // One step behind the physics, never ahead of it.
        EXPECT_LE(body, riser->worldPosition().y + 1e-4f);
        EXPECT_GE(body, riser->worldPosition().y - 2 * 5 * 0.02f - 1e-4f);
        frozenStepped += riser->worldPosition().y == lastStepped;
        lastStepped = riser->worldPosition().y;
        lastBody = body;
        lastFollower = follow;
    }
    if (rate.hz > 50 || rate.timeScale < 1) {
        EXPECT_GT(frozenStepped, 0);  // the fault the blend mends
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, DrawBlendRates,
                         ::testing::Values(Rate{30, 1}, Rate{60, 1}, Rate{120, 1}, Rate{144, 1},
                                           Rate{60, 0.1f}));

// A move by the game is drawn at once when it is marked, and the game keeps the stepped pose.
TEST_F(DrawBlendTest, SnapDrawsAMoveByTheGameAtOnce) {
    for (int i = 0; i < 10; ++i) rt.step(1 / 60.f);
    riser->setWorldPosition({0, 100, 0});
    snapDrawnPose(*riser);
    rt.step(1 / 60.f);
    const float y = riser->worldPosition().y;
    EXPECT_GT(y, 100);
    EXPECT_NEAR(drawnPose(*riser).position.y, y, 0.11f);
    // Not marked, the same move is swept over in the next frame.
    riser->setWorldPosition({0, 0, 0});
    rt.step(1 / 60.f);
    EXPECT_GT(drawnPose(*riser).position.y, 1);
}

// The drawn turn goes the short way round, and objects under a blended one move and turn with it.
TEST_F(DrawBlendTest, ShiftCarriesChildrenAndTurnsTheShortWay) {
    riser->transform().setWorldRotation(350);
    for (int i = 0; i < 3; ++i) rt.step(0.02f);
    riser->transform().setWorldRotation(10);
    rt.step(0.01f);  // a step in the frame before: now half-way back to the last step
    rt.step(0.02f);
    const float r = drawnPose(*riser).rotation;
    EXPECT_TRUE(r > 355 || r < 5) << r;  // between 350 and 10 through 0, never through 180

    DrawShift shift;
    shift.from = {1, 1, 0};
    shift.to = {2, 1, 0};
    shift.turn = 90;
    shift.active = true;
    const Vec3 child = shift.place({2, 1, 0});  // one unit right of the object: turned to above it
    EXPECT_NEAR(child.x, 2, 1e-5f);
    EXPECT_NEAR(child.y, 2, 1e-5f);
    EXPECT_FLOAT_EQ(shift.rotation(30), 120);
    EXPECT_EQ(DrawShift{}.place({3, 4, 5}), (Vec3{3, 4, 5}));
}

}  // namespace
}  // namespace mw
