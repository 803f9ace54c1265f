#include "platform/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_fixture.h"

namespace mw {
namespace {

// A 400-unit view at the centre of the screen over 2400 units of content (range 2000), with
// items at content x -1000 (centred at position 0), 0 (at 0.5) and -700 (beside the first).
class UiScrollView : public ::testing::Test, public test::UiFixture {
protected:
    void SetUp() override {
        load([this](Scene&, SceneObject& canvas) {
            SceneObject& view = canvas.createChild("scrollbar");
            view.setLocalPosition({540, 960, 0});
            view.addComponent<UiRect>(Vec2{400, 400});
            view.addComponent<Image>();
            scroll = &view.addComponent<ScrollView>();
            content = &view.createChild("content");
            content->addComponent<UiRect>(Vec2{2400, 400});
            addButton(*content, "0", {-1000, 0}, {200, 200}, &first);
            addButton(*content, "1", {0, 0}, {200, 200}, &middle);
            addButton(*content, "2", {-700, 0}, {200, 200}, &beside);
        });
        scroll->inertia = false;
        scroll->setHorizontalNormalizedPosition(0);
    }
    ScrollView* scroll = nullptr;
    SceneObject* content = nullptr;
    int first = 0, middle = 0, beside = 0;
};

TEST_F(UiScrollView, ThePositionPlacesTheContent) {
    struct Case {
        float set, contentX, readBack;
    };
    const Case cases[] = {{0, 1000, 0},        {1, -1000, 1}, {0.5f, 0, 0.5f},
                          {0.25f, 500, 0.25f}, {2, -1000, 1}, {-1, 1000, 0}};
    for (const Case& c : cases) {
        scroll->setHorizontalNormalizedPosition(c.set);
        EXPECT_NEAR(content->localPosition().x, c.contentX, 1e-3f) << c.set;
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.readBack, 1e-5f) << c.set;
    }
    scroll->setHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(rt.find("1")->worldPosition().x, 540, 1e-3f);  // the middle item at the view's centre
}

// What the highlight lands on is slid to the view's middle, as far as the content reaches.
TEST_F(UiScrollView, BringsAnInnerObjectToTheMiddleAsFarAsTheContentReaches) {
    SceneObject& icon = rt.find("2")->createChild("icon");  // inside a grown item, off its centre
    icon.setLocalPosition({50, 0, 0});
    rt.find("2")->transform().setLocalScale({2, 2});
    SceneObject& pastTheEnd = content->createChild("pastTheEnd");
    pastTheEnd.setLocalPosition({-1150, 0, 0});
    struct Case {
        const char* name;
        float contentX;
    } cases[] = {{"1", 0}, {"2", 700}, {"icon", 600}, {"0", 1000}, {"pastTheEnd", 1000}};
    for (const Case& c : cases) {
        scroll->setHorizontalNormalizedPosition(1);
        EXPECT_TRUE(scroll->bringToMiddle(*rt.find(c.name))) << c.name;
        EXPECT_NEAR(content->localPosition().x, c.contentX, 1e-3f) << c.name;
    }
    // Something outside the content moves nothing.
    EXPECT_FALSE(scroll->bringToMiddle(scroll->object()));
    EXPECT_NEAR(content->localPosition().x, 1000, 1e-3f);
}

// Tab walks the highlight along the content, out of sight included, bringing each item to the
// middle; Enter presses it. Under a card over the view, nothing in it is reached.
TEST_F(UiScrollView, TheHighlightWalksTheContentUnlessACardCoversTheView) {
    auto press = [this](Key k) {
        rt.input().key(k, true);
        rt.step(kFrame);
        rt.input().key(k, false);
        rt.step(kFrame);
    };
    auto highlighted = [this] {
        const SceneObject* h = rt.highlight().current();
        return h ? h->name() : std::string("(none)");
    };
    for (const char* expected : {"0", "2", "1"}) {
        press(Key::Tab);
        ASSERT_EQ(highlighted(), expected);
        EXPECT_NEAR(rt.find(expected)->worldPosition().x, 540, 1e-3f) << expected;
    }
    press(Key::Enter);
    EXPECT_EQ(middle, 1);

    rt.highlight().clear();
    SceneObject& card = rt.find("Canvas")->createChild("card");
    card.setLocalPosition({540, 960, 0});
    card.addComponent<UiRect>(Vec2{1080, 600});
    card.addComponent<Image>();
    const float before = content->localPosition().x;
    press(Key::Tab);
    EXPECT_EQ(highlighted(), "(none)");
    EXPECT_EQ(content->localPosition().x, before);  // nothing was brought out from under the card
}

TEST_F(UiScrollView, OnlyWhatIsInsideTheViewTakesPresses) {
    tap({540, 960});
    tap({840, 960});  // item "2" is drawn there, outside the view
    EXPECT_EQ(first, 1);
    EXPECT_EQ(beside, 0);
}

TEST_F(UiScrollView, DraggingScrollsAndIsNoClick) {
    down({540, 960});
    move({440, 960});
    move({340, 960});
    up({340, 960});
    EXPECT_NEAR(content->localPosition().x, 800, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.1f, 1e-5f);
    EXPECT_EQ(first, 0);  // the press began on it but travelled
    EXPECT_FALSE(scroll->isDragging());

    // A small wobble still clicks; dragging past the end stops there.
    down({345, 960});
    up({355, 960});
    EXPECT_EQ(first, 1);
    down({400, 960});
    move({1000, 960});
    up({1000, 960});
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(UiScrollView, AFlingGlidesOnThenStops) {
    scroll->inertia = true;
    scroll->setHorizontalNormalizedPosition(0.5f);
    down({600, 960});
    move({560, 960});
    move({520, 960});
    up({520, 960});
    const float released = content->localPosition().x;
    rt.step(kFrame);
    EXPECT_LT(content->localPosition().x, released);  // still moving left
    for (int i = 0; i < 600 && scroll->glideSpeed() != 0; ++i) rt.step(kFrame);
    EXPECT_EQ(scroll->glideSpeed(), 0);
    const float rest = content->localPosition().x;
    rt.step(kFrame);
    EXPECT_EQ(content->localPosition().x, rest);
    EXPECT_GE(rest, -1000);
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

// The same view snapping to its items: content x 1000 centres item "0", 700 item "2", 0 item "1".
class UiScrollViewSnap : public UiScrollView {
protected:
    void SetUp() override {
        UiScrollView::SetUp();
        scroll->snapToItems = true;
    }
    void drag(float fromX, float toX) {
        down({fromX, 960});
        for (int i = 1; i <= 4; ++i) move({fromX + (toX - fromX) * static_cast<float>(i) / 4, 960});
        up({toX, 960});
    }
    float settle() {
        for (int i = 0; i < 600 && scroll->isSettling(); ++i) rt.step(kFrame);
        EXPECT_FALSE(scroll->isSettling());
        return content->localPosition().x;
    }
};

TEST_F(UiScrollViewSnap, LetGoBetweenTwoItemsItEasesOntoTheNearerCentred) {
    struct Case {
        float dragBy, restsAt;
    };
    // From item "0" centred (1000): 120 to the left is nearer "0", 200 nearer "2".
    const Case cases[] = {{-120, 1000}, {-200, 700}, {-460, 700}, {-650, 0}, {300, 1000}};
    for (const Case& c : cases) {
        scroll->setHorizontalNormalizedPosition(0);
        drag(540, 540 + c.dragBy);
        EXPECT_TRUE(scroll->isSettling()) << c.dragBy;
        const float released = content->localPosition().x;
        rt.step(kFrame);
        const float eased = content->localPosition().x;
        if (released != c.restsAt) {  // past the end, the drag stops on the first item itself
            EXPECT_LT(std::abs(eased - c.restsAt), std::abs(released - c.restsAt)) << "eases, does not jump";
            EXPECT_NE(eased, c.restsAt) << c.dragBy;
        }
        EXPECT_EQ(settle(), c.restsAt) << c.dragBy;
    }
    EXPECT_EQ(first + middle + beside, 0);  // drags, never clicks
}

TEST_F(UiScrollViewSnap, AFlingSettlesOnTheItemWhereItsGlideWouldEnd) {
    scroll->inertia = true;
    scroll->setHorizontalNormalizedPosition(0);
    // A quick flick of 120 units in a few frames: let go nearer "0", it glides on to "2".
    drag(540, 420);
    EXPECT_GT(content->localPosition().x, 850);
    EXPECT_EQ(settle(), 700);

    // Setting the position (as the random draw does) stops a settle where it is.
    drag(540, 420);
    scroll->setHorizontalNormalizedPosition(0.5f);
    EXPECT_FALSE(scroll->isSettling());
    rt.step(kFrame);
    EXPECT_EQ(content->localPosition().x, 0);
}

}  // namespace
}  // namespace mw
