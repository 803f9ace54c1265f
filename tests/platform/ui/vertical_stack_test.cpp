/*
 * Checks how a vertical stack places its rows and resizes its card. Each layout() call sums the
 * heights of the active rows plus spacing and padding, then moves the card so that its top edge
 * stays put. Positions are centres with y pointing up, and rows are relative to the card's centre,
 * so expected values start from half the card's height.
 */
#include "platform/ui/vertical_stack.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/ui/ui_rect.h"

namespace mw {
namespace {

struct Card {
    // Must be declared before the card, since members are initialised in order and the card is
    // created from the scene.
    Scene scene{0};
    SceneObject& card = scene.createObject("card");
    VerticalStack* stack = nullptr;
    Card() {
        card.setLocalPosition({540, 1000, 0});  // top edge at 1300
        card.addComponent<UiRect>(Vec2{800, 600});
        stack = &card.addComponent<VerticalStack>();
        stack->padding = 20;
        stack->spacing = 10;
        for (const char* name : {"title", "sign", "buttons"}) {
            SceneObject& row = card.createChild(name);
            // The first letter picks the odd rows out: "buttons" is shifted 100 across and "sign"
            // is 300 tall.
            row.setLocalPosition({name[0] == 'b' ? 100.0f : 0.0f, 0, 0});
            row.addComponent<UiRect>(Vec2{700, name[0] == 's' ? 300.0f : 100.0f});
        }
        card.createChild("badge").setLocalPosition({380, 280, 0});  // no UiRect: pinned where it is
    }
    float y(const char* name) { return card.findChild(name)->localPosition().y; }
    float height() { return card.getComponent<UiRect>()->size.y; }
};

TEST(VerticalStack, RowsStackFromTheTopAndTheCardClosesUpWhenOneIsHidden) {
    Card c;
    c.stack->layout();
    // 20 + 100 + 10 + 300 + 10 + 100 + 20 = 560, the top edge kept at 1300.
    EXPECT_FLOAT_EQ(c.height(), 560);
    EXPECT_FLOAT_EQ(c.card.localPosition().y, 1300 - 280);
    EXPECT_FLOAT_EQ(c.y("title"), 280 - 20 - 50);
    // Sign's top is 20 + 100 + 10 = 130 below the card's top, and its centre another 150 down,
    // which gives 0.
    EXPECT_FLOAT_EQ(c.y("sign"), 280 - 130 - 150);
    EXPECT_FLOAT_EQ(c.y("buttons"), -280 + 20 + 50);
    EXPECT_FLOAT_EQ(c.card.findChild("buttons")->localPosition().x, 100);  // across, as placed
    EXPECT_FLOAT_EQ(c.y("badge"), 280);

    c.card.findChild("sign")->setActive(false);
    c.stack->layout();
    // A hidden row takes its spacing with it: 20 + 100 + 10 + 100 + 20 = 250.
    EXPECT_FLOAT_EQ(c.height(), 250);
    EXPECT_FLOAT_EQ(c.card.localPosition().y, 1300 - 125);
    EXPECT_FLOAT_EQ(c.y("buttons"), -125 + 20 + 50);

    // Everything hidden: only the padding is left, the top edge still in place.
    c.card.findChild("title")->setActive(false);
    c.card.findChild("buttons")->setActive(false);
    c.stack->layout();
    EXPECT_FLOAT_EQ(c.height(), 40);
    EXPECT_FLOAT_EQ(c.card.localPosition().y, 1280);
}

}  // namespace
}  // namespace mw
