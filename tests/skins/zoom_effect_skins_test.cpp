/*
 * Exercises the skin carousel from its zoom curve to the return to the game. Each screen test
 * first calls openSkins, which starts a game, grants a skin, loads the skin scene and fetches the
 * carousel; until then that pointer is null. The helpers then read an item's state from its named
 * children, so renaming a child in the scene breaks them.
 */
#include "skins/zoom_effect_skins.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "scenario/game_fixture.h"
#include "scene_change/transition_and_change.h"

namespace mw {
namespace {

TEST(Carousel, TheZoomByDistanceFromTheCentre) {
    // Zoom falls in a straight line, 2 - 1.2 * d, until d reaches 1: 0.25 gives 2 - 0.3 = 1.7.
    // Beyond that it holds at 0.8, where the line would give -1.6 for d = 3.
    const std::pair<float, float> cases[] = {{0, 2}, {0.25f, 1.7f}, {0.5f, 1.4f}, {1, 0.8f}, {3, 0.8f}};
    for (auto [d, s] : cases) EXPECT_NEAR(ZoomEffectSkins::scaleAt(d), s, 1e-5) << d;
}

class SkinScreen : public GameFixture {
protected:
    void openSkins(const std::function<void(Settings&)>& before = {}) {
        start(1, before);
        // Granted before the scene loads, so the screen opens with skin 5 already owned.
        store().moneyAndStuff.skines.add(5);
        rt->loadScene(1);
        frames(2);
        carousel = rt->scene().find("Scroll")->getComponent<ZoomEffectSkins>();
        ASSERT_NE(carousel, nullptr);
    }
    Color check(int skin) const {
        return carousel->AllButtons[static_cast<std::size_t>(skin)]
            ->findChild("check")
            ->getComponent<Image>()
            ->color;
    }
    // All three signs must agree, so a half-unlocked item counts as locked.
    bool unlocked(int skin) const {
        SceneObject& item = *carousel->AllButtons[static_cast<std::size_t>(skin)];
        return !item.findChild("Ball")->activeSelf() && item.findChild("Text")->activeSelf() &&
               item.findChild("Image")->getComponent<Button>()->interactable;
    }
    ZoomEffectSkins* carousel = nullptr;
};

TEST_F(SkinScreen, OwnedSkinsUnlockAndTheSelectedOneIsChecked) {
    openSkins([](Settings& s) { s.set("SkinSelected", 1); });
    EXPECT_EQ(rt->scene().number(), 1);
    EXPECT_EQ(carousel->objectsScroll.size(), carousel->AllButtons.size());
    EXPECT_TRUE(unlocked(0) && unlocked(1) && unlocked(5));
    EXPECT_FALSE(unlocked(2));
    EXPECT_EQ(check(1), (Color{1, 1, 1, 1}));
    // Only alpha is compared: an unselected check is hidden by transparency, not by deactivating
    // it.
    EXPECT_EQ(check(0).a, 0);
    // The selected skin sits in the middle, at full zoom.
    EXPECT_NEAR(carousel->objectsScroll[1]->localScale().x, 2, 1e-3);
    EXPECT_EQ(rt->scene().find("textSelectSkin")->getComponent<Text>()->text, "Skin selection");
}

TEST_F(SkinScreen, SelectingASkinMovesTheCheckAndIsStored) {
    openSkins();
    SceneObject& five = *carousel->AllButtons[5];
    EXPECT_TRUE(five.findChild("Image")->getComponent<Button>()->click());
    EXPECT_EQ(store().SkinSelected, 5);
    EXPECT_EQ(rt->settings().get("SkinSelected"), 5);
    EXPECT_EQ(check(5), (Color{1, 1, 1, 1}));
    EXPECT_EQ(check(0).a, 0);
    EXPECT_FALSE(carousel->AllButtons[3]->findChild("Image")->getComponent<Button>()->click());  // locked
    EXPECT_EQ(store().SkinSelected, 5);
    // Back in the game, the character wears it.
    seconds(0.6f);  // past the screen's opening slide
    carousel->ByeBye();
    seconds(0.3f);
    const SceneObject& slide = carousel->transitionAndChange->object();
    const float x = slide.localPosition().x;
    carousel->ByeBye();  // ignored: the slide goes on from where it is
    frames(1);
    // The slide is heading for x = 0, so a restart by the second call would show as a larger
    // distance.
    EXPECT_LE(std::fabs(slide.localPosition().x), std::fabs(x));
    seconds(0.3f);
    frames(1);
    EXPECT_EQ(rt->scene().number(), 0);
    EXPECT_EQ(game().mainCharacterImage->sprite, store().skinsSprites[5]);
}

TEST_F(SkinScreen, OneTickAsAnItemReachesTheCentre) {
    openSkins();
    ScrollView& view = *rt->scene().find("Scroll")->getComponent<ScrollView>();
    EXPECT_TRUE(carousel->ticksbool);  // skin 0 starts in the middle
    // Positions run from 0 to 1 over size - 1 gaps, so item k is centred at k / (size - 1). With
    // five items, 0.125 lies midway between items 0 and 1, and 0.25 is on item 1.
    view.setHorizontalNormalizedPosition(0.5f / static_cast<float>(carousel->objectsScroll.size() - 1));
    frames(1);  // between two items: none in the zone
    EXPECT_FALSE(carousel->ticksbool);
    view.setHorizontalNormalizedPosition(1.0f / static_cast<float>(carousel->objectsScroll.size() - 1));
    frames(1);
    EXPECT_TRUE(carousel->ticksbool);
}

}  // namespace
}  // namespace mw
