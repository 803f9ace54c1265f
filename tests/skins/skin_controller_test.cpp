#include "skins/skin_controller.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

using SkinStore = GameFixture;

// Without a stored "SkinSelected" the character wears skin 0: a new player, and at the next
// launch after a full reset (which keeps no key), whatever was worn before.
TEST_F(SkinStore, WithoutAStoredSkinTheCharacterWearsSkinZero) {
    start();
    EXPECT_FALSE(rt->settings().has("SkinSelected"));
    EXPECT_EQ(store().SkinSelected, 0);
    EXPECT_EQ(game().mainCharacterImage->sprite, store().skinSprite(0));

    rt.reset();
    start(1, [](Settings& s) { s.set("SkinSelected", 1); });
    ASSERT_EQ(store().SkinSelected, 1);
    seconds(0.6f);
    ASSERT_TRUE(game().buttonAyuda->getComponent<Button>()->click());
    ASSERT_TRUE(clickByName(*rt, "ResetProgress"));
    ASSERT_TRUE(clickByName(*rt, "HARDRESET"));
    frames(2);

    rt.reset();  // the next launch
    start();
    EXPECT_FALSE(rt->settings().has("SkinSelected"));
    EXPECT_EQ(store().SkinSelected, 0);
    EXPECT_EQ(game().mainCharacterImage->sprite, store().skinSprite(0));
}

}  // namespace
}  // namespace mw
