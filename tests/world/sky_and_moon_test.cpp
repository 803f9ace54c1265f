#include <gtest/gtest.h>

#include "platform/scene/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/carteles.h"
#include "scenario/game_fixture.h"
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

}  // namespace
}  // namespace mw
