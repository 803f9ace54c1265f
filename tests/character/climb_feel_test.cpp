// How the climb looks and feels: drawn motion between physics steps, the side walls, the hole
// bar, the score's top and the strongest launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "levels/level_table.h"
#include "platform/scene/draw_blend.h"
#include "platform/ui/text.h"
#include "scenario/game_fixture.h"
#include "scenes/game_scenes.h"

namespace mw {
namespace {

using ClimbFeel = GameFixture;

float drawnHeight(const MainCharacterController& c) {
    return drawnPose(c.object()).position.y;
}

// The number after `key` that follows `after` in a state line.
float stateNumber(const std::string& state, const std::string& after, const std::string& key) {
    const std::size_t from = state.find(after);
    if (from == std::string::npos) return std::numeric_limits<float>::quiet_NaN();
    const std::size_t at = state.find(key, from);
    if (at == std::string::npos) return std::numeric_limits<float>::quiet_NaN();
    return std::strtof(state.c_str() + at + key.size(), nullptr);
}

// Ends a frame in slow motion, the character thrown up by a super jumper.
void throwUpInSlowMotion(Runtime& rt, MainCharacterController& c, SceneObject& superJumper) {
    superJumper.setActive(true);
    c.onTriggerBegin(superJumper);
    ASSERT_FLOAT_EQ(rt.time().timeScale(), 0.1f);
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

    throwUpInSlowMotion(*rt, character(), *world().specialJumperPrefab);
    frames(30);  // past the launch step
    const std::vector<float> slow = drawnRises(*rt, character(), 24);
    const auto [low, high] = std::minmax_element(slow.begin(), slow.end());
    EXPECT_GT(*low, 0.03f);  // 28 units a second at a tenth of the time, in a sixtieth of a second
    EXPECT_LT(*high - *low, 0.1f * *high);  // even: no frame stands still, none catches up
    frames(30);
    const DrawBlend* cameraBlend = parts().camera->getComponent<DrawBlend>();
    ASSERT_TRUE(cameraBlend);
    // The camera is drawn easing after it, never further behind than its reach.
    const float behind = drawnHeight(character()) - cameraBlend->drawn().position.y;
    EXPECT_GE(behind, -1e-3f);
    EXPECT_LE(behind, cameraBlend->easeReach + 1e-3f);

    // The state line tells what the frame was drawn with, which lags the stepped place here.
    frames(3);
    const std::string state = describeState(*rt);
    EXPECT_NEAR(stateNumber(state, "\"drawn\":{\"character\":", "\"y\":"), drawnHeight(character()), 1e-4f);
    EXPECT_NEAR(stateNumber(state, "\"drawn\":", "\"cameraY\":"), drawnPose(*parts().camera).position.y,
                1e-4f);
    EXPECT_GT(character().object().worldPosition().y - drawnHeight(character()), 0.01f);
}

// The moon drifts with the camera, which moves only when the physics steps: in slow motion it is
// drawn drifting on every frame, not once every ninth frame.
TEST_F(ClimbFeel, TheMoonIsDrawnDriftingOnEveryFrame) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    launch();
    // Above the camera's line, so the camera follows the rise.
    character().object().setWorldPosition({0, parts().camera->worldPosition().y + 1, 0});
    world().distanceMoon = character().score;
    frames(1);
    SceneObject& moon = *world().moonWinner;
    ASSERT_TRUE(moon.activeInHierarchy());
    throwUpInSlowMotion(*rt, character(), *world().specialJumperPrefab);
    frames(30);
    float last = drawnPose(moon).position.y;
    for (int i = 0; i < 24; ++i) {
        frames(1);
        const float y = drawnPose(moon).position.y;
        EXPECT_GT(y - last, 1e-4f) << "frame " << i;
        last = y;
    }
}

// The power jump puts the fallen character back on screen: it is drawn there from the first
// frame, not swept up from where it fell.
TEST_F(ClimbFeel, ThePowerJumpIsDrawnFromItsStartingPlace) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    launch();
    seconds(1);
    const float start = game().posPowerJump->worldPosition().y;
    character().object().setWorldPosition({0, start - 8, 0});
    body().setVelocity({0, 0});
    frames(3);
    ASSERT_LT(drawnHeight(character()), start - 7);
    game().PowerJUMP();
    frames(1);
    EXPECT_GE(drawnHeight(character()), start - 0.01f);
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

// A pass through the hole bar keeps 70 % of the speed once: through the middle (where both
// halves of its picture meet) as through either half, and at the speed of a super jump, where a
// physics step (1.56 units) is longer than the bar and the character are tall together (1.02), so
// some steps jump clean over it, up or down. The last case ends a step just clear of the bar,
// where the engine still sees a touch: the pass is slowed once all the same.
TEST_F(ClimbFeel, AHoleBarPassKeepsSeventyPercentOnce) {
    struct Case {
        float x, speed, from;
    } cases[] = {{0, 8, -1},      {-1, 8, -1},     {1, 8, -1},       {0.2f, 8, -1},
                 {0, 100, -1},    {0, 100, -1.4f}, {0, 100, -1.8f},  {1, 100, -2.2f},
                 {0, -100, 3.0f}, {0, -100, 3.5f}, {0, 100, -0.047f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at x " << c.x << ", " << c.speed << " units/s from " << c.from);
        start(1, [](Settings& s) { s.set("new_tutorial", 1); });
        rt->physics().setGravity({0, 0});  // so every other change of speed stands out
        for (SceneObject* j : world().gamesObjects) j->setWorldPosition({0, -500, 0});  // out of the way
        SceneObject& bar = *world().specialHoleBar;
        bar.setActive(true);
        bar.setWorldPosition({0, 1, 0});
        character().object().setWorldPosition({c.x, c.from, 0});
        body().setVelocity({0, c.speed});
        // Until well past the bar, on the far side from where it started.
        auto past = [&] {
            return (character().object().worldPosition().y - 1) * c.speed > 3 * std::fabs(c.speed);
        };
        for (int i = 0; i < 60 && !past(); ++i) frames(1);
        EXPECT_TRUE(past());
        EXPECT_NEAR(body().velocity().y, 0.7f * c.speed, 0.05f * std::fabs(c.speed));
        EXPECT_FALSE(bar.findChild("img1")->activeSelf());
        EXPECT_FALSE(bar.findChild("img2")->activeSelf());
    }
}

TEST(ScoreTop, TruncatesAndHoldsWithin32Bits) {
    struct Case {
        float fscore;
        int score;
    } cases[] = {{12.99f, 12},
                 {0, 0},
                 {2147483520.0f, 2147483520},  // the last float below 2^31
                 {2147483648.0f, std::numeric_limits<int>::max()},
                 {3e9f, std::numeric_limits<int>::max()},
                 {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
                 {-7.5f, -7},
                 {-3e9f, std::numeric_limits<int>::min()},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MainCharacterController::truncatedScore(c.fscore), c.score) << c.fscore;
}

// At the top level a long climb passes the largest 32-bit score: the score, the counters and the
// stored best score hold there instead of turning negative.
TEST_F(ClimbFeel, TheScoreHoldsAtItsTopOnALongClimb) {
    start(1, [](Settings& s) {
        s.set("Level", 52);  // 75000 points a unit
        s.set("new_tutorial", 1);
    });
    launch();
    body().setSimulated(false);
    SceneObject& c = character().object();
    for (float y = 0; y <= 30000; y += 500) {
        c.setWorldPosition({0, y, 0});
        frames(1);
        ASSERT_GE(character().score, 0) << "at height " << y;
    }
    EXPECT_GT(character().fscore, 2.2e9f);
    EXPECT_EQ(character().score, std::numeric_limits<int>::max());
    EXPECT_EQ(game().realScore->text, "2147483647");
    game().GameOver();
    EXPECT_EQ(rt->settings().get("zelk_score", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(game().text_score->text, "2147483647");
}

// The power jump at the top level is the strongest launch of the game: it keeps its whole speed
// (the physics engine moves a body at most 2 units a step and would cut it silently).
TEST_F(ClimbFeel, ThePowerJumpAtTheTopLevelKeepsItsSpeed) {
    start(1, [](Settings& s) {
        s.set("Level", 52);
        s.set("new_tutorial", 1);
    });
    launch();
    seconds(1);
    const float step = rt->time().fixedDeltaTime();
    const float force = levelRow(52).dynamite * 250;
    EXPECT_GE(force, levelRow(52).superJump * character().superJumperSpeed);
    const float asked = force * step / body().mass - 8.5f * step;
    game().PowerJUMP();
    const float y0 = character().object().worldPosition().y;
    rt->step(step);  // one physics step
    EXPECT_GT(asked, 110);
    EXPECT_NEAR(body().velocity().y, asked, 0.01f * asked);
    EXPECT_NEAR(character().object().worldPosition().y - y0, asked * step, 0.01f * asked * step);
}

// Where an object comes in the drawing order: objects draw in hierarchy order, so a later one
// covers an earlier one.
int drawIndex(Runtime& rt, const SceneObject& target) {
    int index = 0, found = -1;
    auto walk = [&](auto& self, const SceneObject& o) -> void {
        if (&o == &target) found = index;
        ++index;
        for (const auto& child : o.children()) self(self, *child);
    };
    for (const Scene* scene : {&rt.keptAlive(), &rt.scene()})
        for (const auto& root : scene->roots()) walk(walk, *root);
    return found;
}

// The moon comes out behind the character, the jumpers and the specials, and its words stand
// under it, where they come into view below the heads-up display while the moon is high.
TEST_F(ClimbFeel, TheMoonPassesBehindThePlay) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    launch();
    world().distanceMoon = character().score;
    frames(1);
    SceneObject& moon = *world().moonWinner;
    ASSERT_TRUE(moon.activeInHierarchy());
    const int behind = drawIndex(*rt, moon);
    EXPECT_LT(behind, drawIndex(*rt, character().object()));
    for (const SceneObject* j : world().gamesObjects) EXPECT_LT(behind, drawIndex(*rt, *j)) << j->name();
    for (const SceneObject* special :
         {world().prefabCoin, world().specialHoleBar, world().specialJumperPrefab})
        EXPECT_LT(behind, drawIndex(*rt, *special)) << special->name();
    const float moonBottom = moon.worldPosition().y - 350.0f / 192;
    for (const char* words : {"text1", "text2", "text3", "left"})
        EXPECT_LT(moon.findChild(words)->worldPosition().y, moonBottom) << words;
}

}  // namespace
}  // namespace mw
