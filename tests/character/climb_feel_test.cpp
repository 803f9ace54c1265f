// How the climb looks and feels: drawn motion between physics steps, the side walls, the hole
// bar, the score's top and the strongest launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/draw_blend.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

using ClimbFeel = GameFixture;

float drawnHeight(const MainCharacterController& c) {
    return drawnPose(c.object()).position.y;
}

// How far the drawn character rises in each of the next `n` frames of a sixtieth of a second.
std::vector<float> drawnRises(Runtime& rt, const MainCharacterController& c, int n) {
    std::vector<float> rises;
    float last = drawnHeight(c);
    for (int i = 0; i < n; ++i) {
        rt.step(1.0f / 60);
        rises.push_back(drawnHeight(c) - last);
        last = drawnHeight(c);
    }
    return rises;
}

// 60 frames a second over 50 physics steps, and slow motion at a tenth: every drawn frame of a
// rise moves the character up, by amounts that change only as the speed does.
TEST_F(ClimbFeel, TheDrawnCharacterRisesOnEveryFrame) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    launch();
    frames(2);
    const std::vector<float> rises = drawnRises(*rt, character(), 20);
    for (std::size_t i = 0; i < rises.size(); ++i) EXPECT_GT(rises[i], 0.01f) << "frame " << i;

    SceneObject& super = *world().specialJumperPrefab;
    super.setActive(true);
    character().onTriggerBegin(super);  // slow motion and a fast launch
    ASSERT_FLOAT_EQ(rt->time().timeScale(), 0.1f);
    frames(30);  // past the launch step
    const std::vector<float> slow = drawnRises(*rt, character(), 24);
    const auto [low, high] = std::minmax_element(slow.begin(), slow.end());
    EXPECT_GT(*low, 0.03f);  // 28 units a second at a tenth of the time, in a sixtieth of a second
    EXPECT_LT(*high - *low, 0.1f * *high);  // even: no frame stands still, none catches up
    frames(30);
    EXPECT_NEAR(parts().camera->getComponent<DrawBlend>()->drawn().position.y, drawnHeight(character()),
                1e-3f);  // the camera is drawn with it
}

// Held toward either side wall for three seconds, the character slides along it: it falls or
// rises as in the open, and never hangs at one height while off the floor.
TEST_F(ClimbFeel, TheSideWallsNeverHoldTheCharacter) {
    for (const float x : {1060.0f, 20.0f}) {
        start(1, [](Settings& s) { s.set("new_tutorial", 1); });
        launch();
        rt->input().pointerDown({x, 200});
        float last = character().object().worldPosition().y;
        int still = 0, longest = 0, atWall = 0;
        for (int i = 0; i < 180; ++i) {
            frames(1);
            const Vec3 p = character().object().worldPosition();
            atWall += std::fabs(p.x) > 2.3f;
            still = std::fabs(p.y - last) < 1e-4f && !character().isGrounded ? still + 1 : 0;
            longest = std::max(longest, still);
            last = p.y;
        }
        rt->input().pointerUp({x, 200});
        EXPECT_GT(atWall, 60) << "pressed at x " << x;
        EXPECT_LT(longest, 3) << "pressed at x " << x;
    }
}

// A pass through the hole bar keeps 70 % of the speed once, through the middle (where both
// halves of its picture meet) as through either half.
TEST_F(ClimbFeel, AHoleBarPassKeepsSeventyPercentOnce) {
    for (const float x : {0.0f, -1.0f, 1.0f, 0.2f}) {
        start(1, [](Settings& s) { s.set("new_tutorial", 1); });
        rt->physics().setGravity({0, 0});  // so every other change of speed stands out
        for (SceneObject* j : world().gamesObjects) j->setWorldPosition({0, 50, 0});  // out of the way
        SceneObject& bar = *world().specialHoleBar;
        bar.setActive(true);
        bar.setWorldPosition({0, 1, 0});
        character().object().setWorldPosition({x, -1, 0});
        body().setVelocity({0, 8});
        frames(40);  // well past the bar
        EXPECT_GT(character().object().worldPosition().y, 2) << "at x " << x;
        EXPECT_NEAR(body().velocity().y, 0.7f * 8, 0.05f * 8) << "at x " << x;
        EXPECT_FALSE(bar.findChild("img1")->activeSelf());
        EXPECT_FALSE(bar.findChild("img2")->activeSelf());
    }
}

}  // namespace
}  // namespace mw
