/*
 * Drives pointer presses and releases through the runtime's input and checks which button or
 * toggle they reach. Positions are in canvas units; the fixture halves them to pixels and steps
 * one frame after each event, so a tap takes two frames. A click needs the press and the release
 * on the same element, and where elements overlap the topmost one wins. The counters handed to
 * addButton are kept by pointer, so they have to outlive the taps.
 */
#include "platform/ui/pointer_events.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_fixture.h"

namespace mw {
namespace {

using test::UiFixture;

// One button of 200 x 100 canvas units centred at (800, 1500).
class UiPointerEvents : public ::testing::Test, public UiFixture {
protected:
    void SetUp() override {
        load([this](Scene&, SceneObject& canvas) {
            button = &addButton(canvas, "Play", {800, 1500}, {200, 100}, &clicks);
        });
    }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(UiPointerEvents, PressAndReleaseOnTheButtonClickIt) {
    struct Case {
        const char* what;
        Vec2 press, release;
        int clicks;
    };
    const Case cases[] = {
        {"press and release inside", {800, 1500}, {850, 1520}, 1},
        {"at the very edge", {701, 1451}, {899, 1549}, 1},
        {"released elsewhere", {800, 1500}, {800, 1300}, 0},
        {"pressed elsewhere, released on it", {300, 300}, {800, 1500}, 0},
        {"just outside", {905, 1500}, {905, 1500}, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        down(c.press);
        // The button spans 700 to 900 across and 1450 to 1550 up, so of the press points in the
        // table only those with x 800 or 701 land on it.
        EXPECT_EQ(button->pressed, c.press.x == 800 || c.press.x == 701) << c.what;
        up(c.release);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_FALSE(button->pressed) << c.what;
    }
}

TEST_F(UiPointerEvents, ATapWithinOneFrameClicks) {
    // Both events go in before a single step, unlike tap(), which steps between them. A press and
    // release that arrive in the same frame must still count as one click.
    rt.input().pointerDown(pixels({800, 1500}));
    rt.input().pointerUp(pixels({800, 1500}));
    rt.step(kFrame);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerEvents, NonInteractableOrInactiveButtonsDoNotClick) {
    button->interactable = false;
    tap({800, 1500});
    EXPECT_EQ(clicks, 0);
    // A direct click() obeys the same conditions as a tap and reports false when it was refused.
    EXPECT_FALSE(button->click());

    button->interactable = true;
    button->object().setActive(false);
    tap({800, 1500});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->click());

    // Turned off between the press and the release.
    button->object().setActive(true);
    down({800, 1500});
    // Switching the button off has to drop the press for good: neither the release while it is
    // inactive nor the one after it is active again may complete the click.
    button->object().setActive(false);
    up({800, 1500});
    button->object().setActive(true);
    up({800, 1500});  // a stray release without a press
    EXPECT_EQ(clicks, 0);

    EXPECT_TRUE(button->click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerEvents, ClickByNameReachesTheFirstActiveObject) {
    EXPECT_TRUE(clickByName(rt, "Play"));
    EXPECT_FALSE(clickByName(rt, "Nothing"));
    EXPECT_EQ(clicks, 1);
    const auto at = screenPointOf(rt, button->object());
    ASSERT_TRUE(at);
    // Screen points are in pixels, half the canvas units here: 800 * 540 / 1080 = 400 and 1500 *
    // 960 / 1920 = 750.
    EXPECT_FLOAT_EQ(at->x, 400);
    EXPECT_FLOAT_EQ(at->y, 750);
}

class UiPointerStacking : public ::testing::Test, public UiFixture {};

TEST_F(UiPointerStacking, TheTopmostElementTakesThePress) {
    // The counter back serves both "Back" and "Parent", so a zero there shows that neither of the
    // covered buttons was clicked.
    int back = 0, front = 0, child = 0, icon = 0, scaled = 0, covered = 0, onPanel = 0, underAd = 0,
        close = 0;
    Image* panelImage = nullptr;
    load([&](Scene& s, SceneObject& canvas) {
        // Drawn first but of a higher canvas order: over everything of the scene's canvas.
        SceneObject& overlay = s.createObject("AdOverlay");
        overlay.addComponent<OverlayCanvas>().order = 10;
        overlay.keepAlive();
        addButton(overlay, "Close", {900, 200}, {100, 100}, &close);
        addButton(canvas, "UnderAd", {900, 200}, {300, 300}, &underAd);
        // Later siblings over earlier ones.
        addButton(canvas, "Back", {200, 200}, {200, 200}, &back);
        addButton(canvas, "Front", {250, 200}, {200, 200}, &front);
        // A child over its parent; a picture on a button still presses the button.
        Button& parent = addButton(canvas, "Parent", {600, 600}, {300, 300}, &back);
        addButton(parent.object(), "Child", {100, 0}, {100, 100}, &child);
        Button& withIcon = addButton(canvas, "WithIcon", {200, 1000}, {200, 200}, &icon);
        SceneObject& picture = withIcon.object().createChild("icon");
        picture.addComponent<UiRect>(Vec2{100, 100});
        picture.addComponent<Image>();
        // Scale counts: a 100-unit rectangle under a parent scaled 2 covers 200 units.
        SceneObject& big = canvas.createChild("Big");
        big.setLocalPosition({800, 1000, 0});
        big.transform().setLocalScale({2, 2});
        addButton(big, "Scaled", {0, 0}, {100, 100}, &scaled);
        // A panel over the top of the screen covers the button before it, not its own button.
        addButton(canvas, "Covered", {200, 1600}, {100, 100}, &covered);
        SceneObject& panel = canvas.createChild("Panel");
        panel.setLocalPosition({540, 1600, 0});
        panel.addComponent<UiRect>(Vec2{1080, 600});
        panelImage = &panel.addComponent<Image>();
        addButton(panel, "OnPanel", {300, 0}, {100, 100}, &onPanel);
    });

    // Back spans x 100 to 300 and Front 150 to 350, so 320 hits Front alone and 200 lies in both.
    tap({320, 200});  // only Front there
    tap({200, 200});  // both: Front is later
    EXPECT_EQ(front, 2);
    EXPECT_EQ(back, 0);

    // Child is placed relative to Parent: 600 + 100 = 700, which is still inside Parent's 450 to
    // 750.
    tap({700, 600});
    EXPECT_EQ(child, 1);
    EXPECT_EQ(back, 0);

    tap({200, 1000});
    EXPECT_EQ(icon, 1);

    tap({890, 1090});  // inside 200 x 200 around (800, 1000), outside 100 x 100
    EXPECT_EQ(scaled, 1);

    // The panel is centred at (540, 1600) and spans the full width, so it lies over Covered at x
    // 200. OnPanel sits at 540 + 300 = 840 and, as the panel's child, is above it.
    tap({200, 1600});
    tap({840, 1600});
    EXPECT_EQ(covered, 0);
    EXPECT_EQ(onPanel, 1);
    panelImage->raycastTarget = false;  // a picture that lets touches through
    tap({200, 1600});
    EXPECT_EQ(covered, 1);

    tap({900, 200});
    EXPECT_EQ(close, 1);
    EXPECT_EQ(underAd, 0);
    // Close reaches only to x 950 and y 250. This point is past it but inside UnderAd, so the
    // higher canvas blocks just where it has an element.
    tap({1000, 300});
    EXPECT_EQ(underAd, 1);
}

TEST_F(UiPointerStacking, TogglesFlipOnAClick) {
    Toggle* toggle = nullptr;
    load([&](Scene&, SceneObject& canvas) {
        SceneObject& o = canvas.createChild("music_toggle");
        o.setLocalPosition({540, 960, 0});
        o.addComponent<UiRect>(Vec2{150, 150});
        toggle = &o.addComponent<Toggle>();
        o.createChild("on");
        o.createChild("off");
    });
    std::vector<bool> seen;
    toggle->addListener([&](bool on) { seen.push_back(on); });
    tap({540, 960});
    tap({540, 960});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    toggle->interactable = false;
    tap({540, 960});
    EXPECT_EQ(seen.size(), 2u);
    // Two taps brought the toggle back to off and the third was refused, so the "off" look is the
    // one showing.
    EXPECT_FALSE(toggle->object().findChild("on")->activeSelf());
    EXPECT_TRUE(toggle->object().findChild("off")->activeSelf());
}

}  // namespace
}  // namespace mw
