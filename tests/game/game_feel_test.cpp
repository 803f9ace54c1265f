// Each event of the climb has its answer on the screen: the squash of a bounce, the shake of a
// launch and of the moon (and the switch that stops it), the coin flying to its counter, the best
// score passed once, the burst of a level up. Each is checked from the event itself, as the game
// fires it, so an event that no longer reaches its answer turns the suite red.
#include "game/game_feel.h"

#include <gtest/gtest.h>

#include "levels/level_table.h"
#include "platform/ads/ad_network.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scene/draw_blend.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

class Feel : public GameFixture {
protected:
    GameFeel& feel() { return *parts().feel; }
    SceneObject& object(const char* name) { return *rt->scene().find(name); }
    void touch(SceneObject& other) { character().onTriggerBegin(other); }
    Image& characterImage() { return *character().object().getComponent<Image>(); }
};

TEST_F(Feel, ABounceSquashesTheCharactersPictureAloneAndSettlesBack) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    launch();
    seconds(0.5f);
    const Vec2 scale = character().object().transform().localScale();
    ASSERT_FALSE(feel().squashing());
    SceneObject& jumper = *world().gamesObjects[0];
    jumper.setActive(true);
    touch(jumper);
    EXPECT_TRUE(feel().squashing());
    frames(1);
    EXPECT_GT(characterImage().drawScale.x, 1.05f);  // flattened on the pad
    EXPECT_LT(characterImage().drawScale.y, 0.95f);
    // The body and its collider keep their size.
    EXPECT_EQ(character().object().transform().localScale().x, scale.x);
    seconds(0.5f);
    EXPECT_FALSE(feel().squashing());
    EXPECT_EQ(characterImage().drawScale.x, 1);
    EXPECT_EQ(characterImage().drawScale.y, 1);
}

TEST_F(Feel, TheSquashWobblesAndEnds) {
    EXPECT_GT(GameFeel::squashAt(0).x, 1.2f);
    EXPECT_LT(GameFeel::squashAt(0.12f).x, 1.0f);  // stretched up on the way
    EXPECT_EQ(GameFeel::squashAt(1).x, 1);
    EXPECT_EQ(GameFeel::squashAt(-1).y, 1);
}

// The shake moves only where the camera is drawn, at a super jumper's launch and at the moon, and
// the help panel's switch stops it (remembered, and on for a first start).
TEST_F(Feel, ALaunchAndTheMoonShakeTheDrawnCameraUnlessSwitchedOff) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    EXPECT_EQ(rt->settings().get("shake", -1), 1);
    launch();
    seconds(0.5f);
    SceneObject& superJumper = *world().specialJumperPrefab;
    superJumper.setActive(true);
    touch(superJumper);
    EXPECT_TRUE(feel().shaking());
    frames(2);
    const DrawBlend& camera = *parts().camera->getComponent<DrawBlend>();
    EXPECT_GT(std::abs(camera.offset.x) + std::abs(camera.offset.y), 0.001f);
    seconds(1.5f);  // real seconds: the launch's slow motion does not hold it
    EXPECT_FALSE(feel().shaking());
    EXPECT_EQ(camera.offset.y, 0);

    world().distanceMoon = character().score;
    frames(1);
    ASSERT_TRUE(world().moonWinner->activeSelf());
    EXPECT_TRUE(feel().shaking());

    ASSERT_TRUE(feel().shake_toggle);
    feel().shake_toggle->setIsOn(false);
    EXPECT_EQ(rt->settings().get("shake", -1), 0);
    EXPECT_FALSE(feel().shaking());
    superJumper.setActive(true);
    touch(superJumper);
    EXPECT_FALSE(feel().shaking());

    start(1);  // remembered
    EXPECT_FALSE(feel().shakeOn());
    EXPECT_FALSE(feel().shake_toggle->isOn());
}

TEST_F(Feel, ASystemAskingForLessMotionStartsWithoutTheShake) {
    start(1, [this](Settings&) { rt->device().setPrefersReducedMotion(true); });
    EXPECT_EQ(rt->settings().get("shake", -1), 0);
    EXPECT_FALSE(feel().shake_toggle->isOn());
}

TEST_F(Feel, ATakenCoinFliesToTheCounterWhichPulses) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    launch();
    SceneObject& coin = object("Coin");
    coin.setActive(true);
    coin.setWorldPosition({1, parts().camera->worldPosition().y + 2, 0});
    touch(coin);
    EXPECT_TRUE(feel().coinFlying());
    SceneObject& flyer = *feel().coinFlyer;
    EXPECT_TRUE(flyer.activeSelf());
    frames(1);
    // From where the coin was on the screen (a world unit is 192 canvas units)...
    EXPECT_NEAR(flyer.localPosition().x, 540 + 192, 30);
    EXPECT_NEAR(flyer.localPosition().y, 960 + 2 * 192, 60);
    seconds(0.5f);
    // ...to the counter, which then pulses.
    EXPECT_FALSE(flyer.activeSelf());
    EXPECT_TRUE(feel().counterPulsing());
    EXPECT_GT(feel().coinCounter->transform().localScale().x, 1.0f);
    seconds(0.5f);
    EXPECT_EQ(feel().coinCounter->transform().localScale().x, 1.0f);
}

TEST_F(Feel, PassingTheBestScoreFlashesOnceARun) {
    start(1, [](Settings& s) {
        s.set("new_tutorial", 1);
        s.set("zelk_score", 40);
    });
    launch();
    character().score = 30;
    frames(2);
    EXPECT_EQ(feel().bestFlashes(), 0);
    character().score = 41;
    frames(2);
    EXPECT_EQ(feel().bestFlashes(), 1);
    const Text& flash = *object("newBestFlash").findChild("text")->getComponent<Text>();
    seconds(0.3f);
    EXPECT_GT(flash.color.a, 0.9f);
    EXPECT_EQ(flash.text, "New best!");
    character().score = 90;
    seconds(3);
    EXPECT_EQ(feel().bestFlashes(), 1);
    EXPECT_NEAR(flash.color.a, 0, 1e-4f);
}

TEST_F(Feel, AFirstRunHasNoBestToPass) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    launch();
    character().score = 500;
    frames(2);
    EXPECT_EQ(feel().bestFlashes(), 0);
}

TEST_F(Feel, ALevelUpBurstsWithItsFanfare) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    launch();
    store().moneyAndStuff.exp = static_cast<double>(levelRow(launchState().Level).points);
    frames(1);
    EXPECT_EQ(feel().levelUpBursts(), 1);
    EXPECT_FALSE(feel().levelUpBurst->isStopped());
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

// The network's banner and full-screen card show what the game hands them: its house ad, in the
// player's language, still marked as an ad.
TEST_F(Feel, TheAdsAreTheGamesHouseAdsInItsLanguage) {
    for (int language : {0, 1}) {
        start(1, [language](Settings& s) { s.set("idioma", language); });
        const HouseAd& ad = rt->ads().houseAd();
        EXPECT_EQ(ad.headline, language == 0 ? "New skins to win!" : "¡Avatares nuevos por ganar!");
        ASSERT_TRUE(ad.picture);
        rt->ads().setBannerVisible(true);
        SceneObject& banner = *rt->keptAlive().find("AdBanner");
        EXPECT_EQ(banner.findChild("houseHeadline")->getComponent<Text>()->text, ad.headline);
        EXPECT_EQ(banner.findChild("housePicture")->getComponent<Image>()->sprite, ad.picture);
        EXPECT_TRUE(banner.findChild("houseMark")->activeSelf());  // "AD"
        EXPECT_FALSE(banner.findChild("text")->activeSelf());      // the plain card's words
        SceneObject& screen = *rt->keptAlive().find("AdScreen");
        EXPECT_EQ(screen.findChild("houseHeadline")->getComponent<Text>()->text, ad.headline);
        EXPECT_EQ(screen.findChild("note")->getComponent<Text>()->text, "Ad");
    }
}

}  // namespace
}  // namespace mw
