#include <gtest/gtest.h>

#include "levels/carteles.h"
#include "platform/scene/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenario/game_fixture.h"
#include "scenes/art/art_parts.h"
#include "world/clouds_controller.h"

namespace mw {
namespace {

class Sky : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        start();
        body().setSimulated(false);
    }
    Color background() const { return rt->scene().mainCamera()->background; }
    void atHeight(float y) { character().object().setWorldPosition({0, y, 0}); }
};

TEST_F(Sky, AThresholdPassedByOnePointBlendsAsTheCharacterClimbs) {
    SceneController& w = world();
    const int threshold = w.heightOfTheSkys[0];
    character().score = threshold;
    frames(1);
    EXPECT_EQ(w.lastColorInTheSky, 0);
    character().score = threshold + 1;
    const float y0 = character().object().worldPosition().y;
    frames(1);
    EXPECT_EQ(w.lastColorInTheSky, 1);
    EXPECT_EQ(background(), w.colorsOftheSky[0]);  // the first pass adds nothing
    EXPECT_FALSE(w.specialHoleBar->activeSelf());
    atHeight(y0 + 10);  // 0.01 a frame
    frames(50);
    const Color half = background();
    EXPECT_NEAR(half.g, lerp(w.colorsOftheSky[0], w.colorsOftheSky[1], 0.5f).g, 0.02f);
    atHeight(y0);  // back at the start height: the blend stands still
    frames(10);
    EXPECT_NEAR(background().g, half.g, 1e-5);
    atHeight(y0 + 10);
    frames(60);
    EXPECT_EQ(background(), w.colorsOftheSky[1]);
}

TEST_F(Sky, NightFallsOnlyAboveHeight100AndTakesTheStarsOut) {
    SceneController& w = world();
    character().score = static_cast<int>(w.night) + 1;
    w.lastColorInTheSky = static_cast<int>(w.colorsOftheSky.size()) - 1;  // no colour step in the way
    atHeight(50);
    frames(2);
    EXPECT_FALSE(w.isNight());
    atHeight(150);
    frames(1);
    EXPECT_TRUE(w.isNight());
    EXPECT_EQ(w.specialHoleBar->findChild("img1")->getComponent<Image>()->sprite, w.asteroidsImage);
    EXPECT_EQ(parts().clouds->clouds[0].cloud->getComponent<Image>()->color, (Color{1, 1, 1, 1}));
    atHeight(1200);  // a thousand units above the start of the night: done in one frame
    frames(2);
    EXPECT_EQ(background(), w.colorNight);
    EXPECT_EQ(parts().clouds->cloud1->getComponent<Image>()->color, w.stars2);
    EXPECT_EQ(parts().clouds->clouds[0].cloud->getComponent<Image>()->color.a, 0);
}

TEST_F(Sky, TheFirstMoonGivesTheMoonSkinOnceThenTheMoonComesBare) {
    SceneController& w = world();
    const float y = character().object().worldPosition().y;
    character().score = static_cast<int>(w.distanceMoon - 1);
    frames(1);
    EXPECT_FALSE(w.moonWinner->activeSelf());
    character().score = static_cast<int>(w.distanceMoon);
    frames(1);
    EXPECT_TRUE(w.moonWinner->activeSelf());
    EXPECT_NEAR(w.moonWinner->worldPosition().y, y + 10, 0.5f);
    EXPECT_NEAR(w.moonWinner->worldPosition().x, 0, 1e-4);
    EXPECT_TRUE(store().moneyAndStuff.skines.contains(23));
    EXPECT_EQ(rt->settings().get("firstimewin"), 1);
    ASSERT_EQ(parts().carteles->carteles.size(), 1u);
    EXPECT_EQ(parts().carteles->carteles[0].nrMessage, kMoonSign);
    const int left = static_cast<int>(store().skinsSprites.size()) - 3;  // 0, 1 and 23 owned
    EXPECT_EQ(w.moonWinner->findChild("left")->getComponent<Text>()->text,
              std::to_string(left) + " skins left, you can do it!");

    // The next run on this device: no reward and no new sign (the unseen one waits for its game
    // over), the moon without its children.
    rt->loadScene(0);
    frames(2);
    body().setSimulated(false);
    character().score = static_cast<int>(world().distanceMoon);
    frames(1);
    EXPECT_TRUE(world().moonWinner->activeSelf());
    EXPECT_FALSE(world().moonWinner->findChild("left")->activeSelf());
    ASSERT_EQ(parts().carteles->carteles.size(), 1u);
    EXPECT_EQ(parts().carteles->carteles[0].nrMessage, kMoonSign);
}

// Night that falls in the frame a colour transition begins stops it for good: the transition
// never ends, so no later threshold begins another.
TEST_F(Sky, NightStopsARunningTransitionForTheRestOfTheRun) {
    SceneController& w = world();
    atHeight(150);
    character().score = static_cast<int>(w.night) + 1;  // above the first thresholds too
    frames(1);
    EXPECT_TRUE(w.isNight());
    EXPECT_EQ(w.lastColorInTheSky, 1);
    atHeight(1500);  // a thousand units and more: a transition left running would end now
    frames(3);
    character().score = w.heightOfTheSkys[2] + 1000;
    frames(5);
    EXPECT_EQ(w.lastColorInTheSky, 1);
    EXPECT_EQ(background(), w.colorNight);
}

// Within 40 units of the character the moon drifts up by 0.8 of the camera's rise, blended by
// frame time x 50; further away it stands still and the rise waits for its next drift.
TEST_F(Sky, TheMoonDriftsWithTheCameraOnlyWithinFortyUnits) {
    SceneController& w = world();
    SceneObject& camera = *parts().camera;
    SceneObject& moon = *w.moonWinner;
    auto raiseCamera = [&](float by) {
        const Vec3 c = camera.worldPosition();
        camera.setWorldPosition({c.x, c.y + by, c.z});
    };
    character().score = static_cast<int>(w.distanceMoon);
    frames(1, 0.02f);
    const float y0 = moon.worldPosition().y;
    raiseCamera(1);
    frames(1, 0.02f);  // the blend's parameter is 1 at 50 frames a second
    EXPECT_NEAR(moon.worldPosition().y, y0 + 0.8f, 1e-4f);
    raiseCamera(1);
    frames(1, 0.01f);  // half of the way at 100 frames a second
    EXPECT_NEAR(moon.worldPosition().y, y0 + 0.8f + 0.4f, 1e-4f);

    const float charY = character().object().worldPosition().y;
    moon.setWorldPosition({0, charY + 40, 0});
    raiseCamera(2);
    frames(3, 0.02f);
    EXPECT_NEAR(moon.worldPosition().y, charY + 40, 1e-4f);  // 40 above: no drift
    moon.setWorldPosition({0, charY + 20, 0});
    frames(1, 0.02f);
    EXPECT_NEAR(moon.worldPosition().y, charY + 20 + 0.8f * 2, 1e-4f);  // the whole rise at once
}

// The words of the first moon: how many skins are left counts the moon's own skin once.
TEST_F(Sky, TheFirstMoonCountsTheSkinsLeft) {
    struct Case {
        const char* what;
        int ownedBesides;  // skins owned before the moon, apart from 0 and 1
        bool moonSkinOwned;
        int left;  // -1: the label is hidden
    };
    const int all = static_cast<int>(store().skinsSprites.size());
    const Case cases[] = {{"one skin left", all - 4, false, 1},
                          {"the moon's skin already owned", 0, true, all - 3},
                          {"none left", all - 3, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt.reset();  // a device that never saw the moon, with only the skins of the case
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        start();
        body().setSimulated(false);
        for (int k = 2, added = 0; added < c.ownedBesides; ++k)
            if (k != kMoonSkin) added += store().moneyAndStuff.skines.add(k) ? 1 : 0;
        if (c.moonSkinOwned) store().moneyAndStuff.skines.add(kMoonSkin);
        const std::size_t before = store().moneyAndStuff.skines.size();
        character().score = static_cast<int>(world().distanceMoon);
        frames(1);
        EXPECT_EQ(store().moneyAndStuff.skines.size(), before + (c.moonSkinOwned ? 0 : 1));
        SceneObject& left = *world().moonWinner->findChild("left");
        if (c.left < 0) {
            EXPECT_FALSE(left.activeSelf());
        } else {
            EXPECT_TRUE(left.activeSelf());
            EXPECT_EQ(left.getComponent<Text>()->text,
                      std::to_string(c.left) + " skins left, you can do it!");
        }
    }
}

}  // namespace
}  // namespace mw
