/*
 * Tests the two ways of playing an AnimationClip on scene objects: an Animator that starts clips
 * by trigger name, and a ClipPlayer that holds one clip with play, stop, rewind and loop. Time
 * moves only through frames, so poses can be worked out exactly from the number of steps.
 */
#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "platform/ui/animator.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/ui_fixture.h"

namespace mw {
namespace {

// One second of fading in and growing from 1 to 2; frames of a tenth of a second.
AnimationClip fadeAndGrow() {
    AnimationClip clip;
    // The empty path means the animated object itself, and "glow" its child. Both curves run from
    // time 0 to 1, so at 0.5 s alpha is 0.5 and scale 1.5.
    clip.duration = 1;
    clip.track("", AnimatedProperty::Alpha, Curve::linear(0, 0, 1, 1))
        .track("glow", AnimatedProperty::Scale, Curve::linear(0, 1, 1, 2));
    return clip;
}

class UiAnimation : public ::testing::Test, public test::UiFixture {
protected:
    // The pointers are filled in while the scene is built and stay null until then.
    void SetUp() override {
        load([this](Scene&, SceneObject& canvas) {
            star = &canvas.createChild("starAnimator");
            image = &star->addComponent<Image>();
            glow = &star->createChild("glow");
        });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.step(0.1f);
    }
    SceneObject* star = nullptr;
    SceneObject* glow = nullptr;
    Image* image = nullptr;
};

TEST_F(UiAnimation, ATriggerPlaysItsClipOnce) {
    auto& animator = star->addComponent<Animator>();
    animator.addClip("shine", fadeAndGrow());
    // A value no clip time can have, so a callback that never ran is noticed.
    float lastT = -1;
    animator.addClip(
        "other",
        AnimationClip{.duration = 0.5f, .tracks = {}, .apply = [&](SceneObject&, float t) { lastT = t; }});

    animator.trigger("shine");
    EXPECT_TRUE(animator.isPlaying("shine"));
    // The first pose is applied by the trigger itself, before any frame.
    EXPECT_NEAR(image->color.a, 0, 1e-5f);
    frames(5);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(glow->transform().localScale().x, 1.5f, 1e-4f);
    // Eleven frames make 1.1 s, safely past the end despite rounding.
    frames(6);
    EXPECT_FALSE(animator.isPlaying());
    EXPECT_NEAR(image->color.a, 1, 1e-5f);  // held on its last pose
    EXPECT_NEAR(glow->transform().localScale().y, 2, 1e-5f);

    animator.setTrigger("other");
    frames(2);
    EXPECT_NEAR(lastT, 0.2f, 1e-5f);

    LogCapture log;
    // An unknown name logs one line and leaves the current clip running, 0.2 s into its 0.5 s.
    animator.trigger("nothing");
    EXPECT_TRUE(animator.isPlaying("other"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(UiAnimation, AClipPlayerPlaysStopsRewindsAndLoops) {
    auto& player = star->addComponent<ClipPlayer>(fadeAndGrow());
    EXPECT_FALSE(player.isPlaying());
    player.play();
    frames(3);
    player.stop();
    frames(3);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_NEAR(image->color.a, 0.3f, 1e-4f);  // frozen where it stopped
    player.rewind();
    EXPECT_NEAR(image->color.a, 0, 1e-5f);

    player.loop = true;
    player.play();
    frames(12);  // 1.2 s: round the loop
    EXPECT_TRUE(player.isPlaying());
    // 1.2 s wraps round to 0.2 s, where alpha is 0.2.
    EXPECT_NEAR(image->color.a, 0.2f, 1e-3f);

    // Cleared in mid-play: from 0.2 s, ten more frames pass the end, and this time the clip stops.
    player.loop = false;
    frames(10);
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
}  // namespace mw
