#include <gtest/gtest.h>

#include "scenario/game_fixture.h"
#include "world/clouds_controller.h"

namespace mw {
namespace {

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
    ch.setLocalPosition({0, tileY + 1920, 0});
    frames(3);
    EXPECT_FLOAT_EQ(c.cloud1->localPosition().y, tileY + 3840);
}

}  // namespace
}  // namespace mw
