/*
 * Tests the toggle's state, its listeners and the two children that show its look. There is no
 * rectangle to tap here, so changes come from direct calls: setIsOn and click notify listeners
 * when the state changes, while setIsOnWithoutNotify changes it silently. In each case the active
 * child follows the state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ui_fixture.h"

namespace mw {
namespace {

class UiToggle : public ::testing::Test, public test::UiFixture {
protected:
    void SetUp() override {
        load([this](Scene&, SceneObject& canvas) {
            SceneObject& o = canvas.createChild("sfx_toggle");
            toggle = &o.addComponent<Toggle>();
            on = &o.createChild("on");
            off = &o.createChild("off");
        });
    }
    Toggle* toggle = nullptr;
    SceneObject* on = nullptr;
    SceneObject* off = nullptr;
};

TEST_F(UiToggle, ListenersHearChangesOnly) {
    std::vector<bool> a, b;
    toggle->addListener([&](bool v) { a.push_back(v); });
    const int idB = toggle->addListener([&](bool v) { b.push_back(v); });

    toggle->setIsOn(false);  // no change
    toggle->setIsOn(true);
    toggle->setIsOn(true);  // no change
    toggle->setIsOnWithoutNotify(false);
    toggle->setIsOnWithoutNotify(true);
    EXPECT_EQ(a, (std::vector<bool>{true}));
    EXPECT_TRUE(toggle->isOn());

    toggle->removeListener(idB);
    toggle->removeListener(12345);  // unknown ids are ignored
    // The silent calls left the toggle on, so this click turns it off. Only the first listener
    // hears it, as the second was removed by its id.
    EXPECT_TRUE(toggle->click());
    EXPECT_EQ(a, (std::vector<bool>{true, false}));
    EXPECT_EQ(b, (std::vector<bool>{true}));

    toggle->removeAllListeners();
    toggle->setIsOn(true);
    EXPECT_EQ(a.size(), 2u);
}

TEST_F(UiToggle, AListenerRemovedDuringAChangeIsNotCalledForIt) {
    int second = 0;
    int idSecond = 0;
    // The id is captured by reference because it is assigned only after this listener is added.
    // The first listener then removes the second while the same change is still being announced.
    toggle->addListener([&](bool) { toggle->removeListener(idSecond); });
    idSecond = toggle->addListener([&](bool) { ++second; });
    toggle->setIsOn(true);
    EXPECT_EQ(second, 0);
}

TEST_F(UiToggle, ShowsTheLookOfItsState) {
    toggle->setIsOnWithoutNotify(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    toggle->setIsOn(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    on->setActive(true);  // someone else switched it: the toggle puts it right
    rt.step(kFrame);
    EXPECT_FALSE(on->activeSelf());
}

}  // namespace
}  // namespace mw
