#include <gtest/gtest.h>

#include "platform/audio/sound_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

using Intro = GameFixture;

TEST_F(Intro, TheLogoFadeTakesTheButtonsAwayAndEndsInOneStepAfterAStall) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    game().buttonCoinx10->setActive(true);
    seconds(0.5f);
    tap();
    EXPECT_FALSE(game().buttonSkins->activeSelf());
    EXPECT_FALSE(game().buttonCoinx10->activeSelf());
    EXPECT_FALSE(game().buttonIdioma->activeSelf());
    EXPECT_TRUE(game().textNext->activeSelf());
    EXPECT_FLOAT_EQ(store().audioMusic->volume, 0.2f);
    frames(1, 1.5f);  // a stall longer than the whole fade
    EXPECT_EQ(game().Logo->color.a, 0);
    EXPECT_EQ(game().upText->color.a, 0);  // no call to jump while a tap cannot launch yet
    EXPECT_FALSE(game().finishHide);       // set one frame after the last step
    frames(1);
    EXPECT_TRUE(game().finishHide);
    seconds(0.25f);
    EXPECT_EQ(game().upText->color, (Color{1, 1, 1, 1}));  // now it can
    tap();                                                 // the launch fades the prompt out again
    seconds(1.2f);
    EXPECT_EQ(game().upText->color.a, 0);
}

// A press that a panel or one of its buttons takes does not reach the character.
TEST_F(Intro, APressOnAPanelStaysOnThePanel) {
    struct Case {
        const char* open;
        const char* close;
        const char* panel;
    };
    for (const Case c : {Case{"buttonAyuda", "CloseHelp", "HelpPanel"},
                         Case{"buttonIdioma", "CloseLanguage", "LanguageScreen"}}) {
        SCOPED_TRACE(c.open);
        start(1, [](Settings& s) { s.set("new_tutorial", 1); });
        seconds(0.6f);
        ASSERT_TRUE(clickByName(*rt, c.open));
        tap(540, 300);  // on the panel's shade
        EXPECT_TRUE(rt->find(c.panel)->activeSelf());
        EXPECT_FALSE(character().okLogo());
        const Vec2 at = *screenPointOf(*rt, *rt->findActive(c.close));
        ASSERT_LT(at.y, MainCharacterController::tapLine(1920));  // where a tap would start the intro
        tap(at.x, at.y);
        EXPECT_FALSE(rt->find(c.panel)->activeSelf());
        EXPECT_FALSE(character().okLogo());
        tap(540, 300);  // with the panel gone, the same tap starts the intro
        EXPECT_TRUE(character().okLogo());
    }
}

TEST_F(Intro, APressOnTheAdErrorSignDoesNotReachTheCharacter) {
    start();
    seconds(0.6f);
    game().errorAdMessage->setActive(true);
    const Vec2 at = *screenPointOf(*rt, *game().errorAdMessage);
    rt->input().pointerDown(at);
    frames(1);
    EXPECT_FALSE(rt->input().pressBegan());
    EXPECT_TRUE(rt->input().rawPressBegan());
    rt->input().pointerUp(at);
    frames(2);
    game().errorAdMessage->setActive(false);
    rt->input().pointerDown(at);
    frames(1);
    EXPECT_TRUE(rt->input().pressBegan());  // nothing over the game there now
}

// The tutorial screen closes on any press; a press above the tap line leaves the character
// hanging, and the prompt says what to do until the tap that releases it.
TEST_F(Intro, AfterTheTutorialScreenThePromptShowsUntilTheCharacterIsReleased) {
    start();
    launch();
    seconds(0.5f);
    ASSERT_TRUE(parts().blackScreen->Tutorial_Object->activeSelf());
    ASSERT_FALSE(body().simulated());
    seconds(1);  // the launch's prompt fade is over
    EXPECT_EQ(game().upText->color.a, 0);
    tap(540, 1500);
    EXPECT_FALSE(parts().blackScreen->Tutorial_Object->activeSelf());
    seconds(0.5f);
    EXPECT_FALSE(body().simulated());
    EXPECT_EQ(game().upText->color.a, 1);
    tap(540, 300);
    EXPECT_TRUE(body().simulated());
    seconds(1.1f);
    EXPECT_EQ(game().upText->color.a, 0);
}

using Toggles = GameFixture;

TEST_F(Toggles, TheSwitchesStoreTheirStateAndMuteTheRightSources) {
    start();
    EXPECT_TRUE(store().audioMusic->isPlaying());
    Toggle& music = *game().music_toggle;
    Toggle& sound = *game().sound_toggle;
    music.setIsOn(true);
    EXPECT_EQ(rt->settings().get("music"), 1);
    EXPECT_FALSE(store().audioMusic->isPlaying());
    EXPECT_TRUE(store().musicOFF);
    music.setIsOn(false);
    EXPECT_EQ(rt->settings().get("music"), 0);
    EXPECT_TRUE(store().audioMusic->isPlaying());
    sound.setIsOn(true);
    EXPECT_EQ(rt->settings().get("sfx"), 1);
    EXPECT_TRUE(character().audioSource->mute);
    EXPECT_TRUE(gameLaunch(*rt).live.audio->mute);
    EXPECT_TRUE(store().audioOffFX);
    EXPECT_FALSE(store().audioMusic->mute);
}

TEST_F(Toggles, ASecondGameSceneShowsTheSavedMusicButLeavesTheMusicAsItWas) {
    start(1, [](Settings& s) { s.set("music", 1); });
    EXPECT_TRUE(game().music_toggle->isOn());
    EXPECT_FALSE(store().audioMusic->isPlaying());
    game().music_toggle->setIsOn(false);  // music back on
    EXPECT_TRUE(store().audioMusic->isPlaying());
    rt->settings().set("music", 1);  // as if stored elsewhere: the next scene shows it...
    rt->loadScene(0);
    frames(2);
    EXPECT_TRUE(game().music_toggle->isOn());
    EXPECT_TRUE(store().audioMusic->isPlaying());  // ...but does not apply it again
    // One listener each: a switch applies once.
    game().music_toggle->setIsOn(false);
    EXPECT_EQ(rt->settings().get("music"), 0);
}

}  // namespace
}  // namespace mw
