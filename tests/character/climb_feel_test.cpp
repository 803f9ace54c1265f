// How the climb looks and feels: drawn motion between physics steps, the side walls, the hole
// bar, the score's top and the strongest launch.
#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace mw
