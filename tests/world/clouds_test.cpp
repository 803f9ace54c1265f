/*
 * Checks how clouds are laid out, cross sideways, rise with the camera and jump up when left
 * below. Apart from the crossing formula, tested alone, each test starts a game, places objects or
 * sets times by hand, runs a counted number of frames and compares positions. Where the character
 * or camera must hold still, the body's simulation is switched off first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scenario/game_fixture.h"
#include "world/clouds_controller.h"

namespace mw {
namespace {

// With true the crossing runs from 1000 down to -1000, with false the other way: a quarter along
// is 1000 - 2000 x 0.25 = 500, or its negative. At 1.01 the plain formula would give 1020, so 1000
// shows the clamp.
TEST(CloudCrossing, EachDirectionAndTheClampedEnd) {
    EXPECT_FLOAT_EQ(CloudsController::crossingX(true, 0.25f), 500);
    EXPECT_FLOAT_EQ(CloudsController::crossingX(false, 0.25f), -500);
    EXPECT_FLOAT_EQ(CloudsController::crossingX(false, 1.01f), 1000);
}

using Clouds = GameFixture;

TEST_F(Clouds, TenCloudsAlternateTheirPicturesAndDirections) {
    start();
    CloudsController& c = *parts().clouds;
    ASSERT_EQ(c.clouds.size(), 10u);
    for (std::size_t i = 0; i < c.clouds.size(); ++i) {
        const Cloud& cloud = c.clouds[i];
        EXPECT_EQ(cloud.leftToRight, i % 2 == 1);
        // Searching backwards from position 0 can only match there, so a result of 0 means that
        // the name begins with the prefix.
        EXPECT_EQ(cloud.cloud->name().rfind(i % 2 ? "CloudRight" : "CloudLeft", 0), 0u)
            << cloud.cloud->name();
        EXPECT_GE(cloud.depth, 0.1f);
        EXPECT_LE(cloud.depth, 0.5f);
        if (i > 0) {
            const float gap = cloud.cloud->localPosition().y - c.clouds[i - 1].cloud->localPosition().y;
            EXPECT_GE(gap, 200);
            EXPECT_LT(gap, 400);
        }
    }
}

TEST_F(Clouds, FrozenTimeHoldsThemAndCloudsLeftBelowJumpUp) {
    start();
    CloudsController& c = *parts().clouds;
    rt->time().setTimeScale(0);
    const Vec3 before = c.clouds[3].cloud->localPosition();
    frames(20);
    EXPECT_EQ(c.clouds[3].cloud->localPosition(), before);
    rt->time().setTimeScale(1);

    body().setSimulated(false);
    const float cy = character().object().worldPosition().y;
    Cloud& low = c.clouds[0];
    Cloud& lower = c.clouds[1];
    // The two clouds straddle the limit of about 6 world units below the character. The jump is
    // checked in local units, with 1 to spare for what else moves a cloud in that frame.
    low.cloud->setWorldPosition({0, cy - 5.99f, 0});
    lower.cloud->setWorldPosition({0, cy - 6.5f, 0});
    const float lowY = low.cloud->localPosition().y;
    const float lowerY = lower.cloud->localPosition().y;
    frames(1);
    EXPECT_NEAR(low.cloud->localPosition().y, lowY, 1);
    const float jump = lower.cloud->localPosition().y - lowerY;
    EXPECT_GE(jump, 3500 - 1);
    EXPECT_LT(jump, 4500 + 1);
}

TEST_F(Clouds, ABackdropTileLeapfrogsOnceTheCharacterIsATileAbove) {
    start();
    CloudsController& c = *parts().clouds;
    body().setSimulated(false);
    SceneObject& ch = character().object();
    const float tileY = c.cloud1->localPosition().y;
    ch.setLocalPosition({0, tileY + 1919.9f, 0});
    frames(3);
    EXPECT_FLOAT_EQ(c.cloud1->localPosition().y, tileY);
    // At exactly 1920 the tile moves by two tile heights, which puts it 1920 above the character
    // instead of 1920 below.
    ch.setLocalPosition({0, tileY + 1920, 0});
    frames(3);
    EXPECT_FLOAT_EQ(c.cloud1->localPosition().y, tileY + 3840);
}

// The camera's rise in the last physics step lifts each cloud by its own depth (times 100 and
// the time scale), every frame until a step measures another rise.
TEST_F(Clouds, TheyRiseWithTheCameraByTheirDepth) {
    start();
    body().setSimulated(false);
    CloudsController& c = *parts().clouds;
    SceneObject& camera = *parts().camera;
    const float step = rt->time().fixedDeltaTime();
    for (const float scale : {1.0f, 0.5f}) {
        rt->time().setTimeScale(scale);
        // Dividing by the scale keeps game time at one fixed step a frame: at scale 0.5 the frame
        // lasts two steps of real time, which count as one.
        frames(2, step / scale);  // one physics step a frame, and no rise measured
        std::vector<float> before;
        for (const Cloud& cloud : c.clouds) before.push_back(cloud.cloud->localPosition().y);
        const Vec3 p = camera.worldPosition();
        camera.setWorldPosition({p.x, p.y + 0.1f, p.z});
        frames(1, step / scale);
        for (std::size_t i = 0; i < c.clouds.size(); ++i) {
            const Cloud& cloud = c.clouds[i];
            // A cloud of depth 0.5 rises by 0.1 x 0.5 x 100 = 5 at full speed and by 2.5 at half
            // speed.
            EXPECT_NEAR(cloud.cloud->localPosition().y - before[i], 0.1f * cloud.depth * 100 * scale, 1e-3f)
                << "cloud " << i << " at time scale " << scale;
        }
        before.clear();
        for (const Cloud& cloud : c.clouds) before.push_back(cloud.cloud->localPosition().y);
        frames(1, step / scale);  // the camera stood still over this step
        for (std::size_t i = 0; i < c.clouds.size(); ++i)
            EXPECT_NEAR(c.clouds[i].cloud->localPosition().y, before[i], 1e-3f) << "cloud " << i;
    }
}

// The pass that carries a crossing past its end draws the cloud at the end, and only the next
// pass starts it again from its starting side.
TEST_F(Clouds, ACrossingEndsAtItsEndThenStartsAgain) {
    start();
    CloudsController& c = *parts().clouds;
    Cloud& right = c.clouds[1];  // +1000 toward -1000
    // So close to 1 that a single frame's advance carries the crossing past its end.
    right.time = 0.9999f;
    frames(1);
    EXPECT_FLOAT_EQ(right.time, 0);
    EXPECT_FLOAT_EQ(right.cloud->localPosition().x, -1000);
    frames(1);
    // The phase restarted from 0 and advanced by one frame at 0.05 a second, over a span of 2000.
    EXPECT_NEAR(right.cloud->localPosition().x, 1000 - 2000 * kDt * 0.05f, 0.01f);
}

}  // namespace
}  // namespace mw
