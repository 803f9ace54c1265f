// The skin screen explains itself: every skin is named in the player's language, a locked one a
// dark silhouette of its shape; while a draw runs the status says so; and the draw button says
// why it cannot be pressed when it cannot.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "platform/particles/particle_emitter.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenario/game_fixture.h"
#include "skins/random_new_skin.h"
#include "skins/skin_names.h"

namespace mw {
namespace {

class SkinWords : public GameFixture {
protected:
    void openSkins(int coins, int language = 0) {
        start(1, [language](Settings& s) {
            s.set("new_tutorial", 1);
            s.set("idioma", language);
        });
        store().moneyAndStuff.total_money = coins;
        rt->loadSceneNow(1);
        seconds(1.5f);
    }
    SceneObject& object(const char* name) { return *rt->scene().find(name); }
    std::string text(const char* name) { return object(name).getComponent<Text>()->text; }
};

TEST_F(SkinWords, EverySkinHasANameInBothLanguages) {
    std::set<std::string_view> en, es;
    for (int k = 0; k < skinNameCount(); ++k) {
        EXPECT_FALSE(skinName(k).en.empty()) << k;
        EXPECT_FALSE(skinName(k).es.empty()) << k;
        en.insert(skinName(k).en);
        es.insert(skinName(k).es);
    }
    EXPECT_EQ(en.size(), 32u);
    EXPECT_EQ(es.size(), 32u);
    EXPECT_TRUE(skinName(-1).en.empty());  // past the table: no name, no crash
    EXPECT_TRUE(skinName(32).es.empty());
}

TEST_F(SkinWords, ALockedSkinIsADarkSilhouetteWithItsName) {
    openSkins(0, 1);
    SceneObject& locked = *object("content").findChild("2");
    SceneObject& ball = *locked.findChild("Ball");
    ASSERT_TRUE(ball.activeSelf());
    const Image& silhouette = *ball.getComponent<Image>();
    EXPECT_EQ(silhouette.sprite, locked.findChild("Image")->getComponent<Image>()->sprite);  // its own shape
    EXPECT_LT(silhouette.color.r + silhouette.color.g + silhouette.color.b, 0.8f);           // in the dark
    EXPECT_EQ(ball.findChild("number")->getComponent<Text>()->text, "Marinero");
}

TEST_F(SkinWords, TheStatusTellsOfTheDrawAndTheButtonWhyItWaits) {
    openSkins(10);
    EXPECT_EQ(text("drawReason"), "Not enough coins");

    openSkins(60);
    EXPECT_EQ(text("drawReason"), "");
    object("SkinRandom").getComponent<Button>()->click();
    frames(2);
    EXPECT_EQ(text("status"), "Drawing a skin...");
    EXPECT_EQ(text("drawReason"), "");
    for (int i = 0; i < 900 && object("Scroll").getComponent<RandomNewSkin>()->drawing(); ++i) frames(1);
    frames(2);
    EXPECT_NE(text("status"), "Drawing a skin...");
    EXPECT_EQ(text("drawReason"), "One draw a visit");
    // The reveal burst from the skin won.
    const RandomNewSkin& draw = *object("Scroll").getComponent<RandomNewSkin>();
    EXPECT_EQ(draw.reveals(), 1);
    EXPECT_FALSE(draw.revealBurst->isStopped());

    openSkins(999);
    for (int k = 0; k < 32; ++k) store().moneyAndStuff.skines.add(k);
    frames(1);
    object("SkinRandom").getComponent<Button>()->interactable = false;  // as the screen opens with all won
    frames(1);
    EXPECT_EQ(text("drawReason"), "Nothing left to win");
}

}  // namespace
}  // namespace mw
