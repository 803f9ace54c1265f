#include "skins/random_new_skin.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/audio/audio_mixer.h"
#include "platform/device/log.h"
#include "platform/ui/button.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "scenario/game_fixture.h"
#include "scenes/art/game_art.h"
#include "scenes/sounds/game_sounds.h"
#include "skins/zoom_effect_skins.h"

namespace mw {
namespace {

class Draw : public GameFixture {
protected:
    // Opens the skin screen with `money` coins and the skins given owned.
    void openWith(int money, const std::vector<int>& owned, std::uint64_t seed = 1,
                  const std::function<void(Settings&)>& before = {}) {
        rt.reset();
        std::filesystem::remove_all(dir);  // a new player each time
        std::filesystem::create_directories(dir);
        start(seed, before);
        store().moneyAndStuff.total_money = money;
        for (int k : owned) store().moneyAndStuff.skines.add(k);
        rt->loadScene(1);
        frames(2);
        draw = rt->scene().find("Scroll")->getComponent<RandomNewSkin>();
        ASSERT_NE(draw, nullptr);
    }
    std::vector<int> allBut(std::initializer_list<int> missing) const {
        std::vector<int> owned;
        for (int k = 0; k < static_cast<int>(gameArt().skins.size()); ++k)
            if (std::find(missing.begin(), missing.end(), k) == missing.end()) owned.push_back(k);
        return owned;
    }
    RandomNewSkin* draw = nullptr;
};

TEST_F(Draw, OfferedFromFiftyCoinsWhileASkinIsLeftToBuy) {
    openWith(49, {});
    EXPECT_FALSE(draw->buttonRandom->interactable);
    openWith(50, {});
    EXPECT_TRUE(draw->buttonRandom->interactable);
    openWith(500, allBut({kMoonSkin, 7}));  // the moon skin and one other missing: offered
    EXPECT_TRUE(draw->buttonRandom->interactable);
    openWith(500, allBut({7}));  // only one skin missing: not offered
    EXPECT_FALSE(draw->buttonRandom->interactable);
}

TEST_F(Draw, TheMoonSkinIsNeverDrawnAndTheLogNamesThePositionDrawn) {
    openWith(1000, allBut({kMoonSkin, 7}));
    EXPECT_EQ(store().RandomRange(), 7);
    EXPECT_FALSE(store().moneyAndStuff.skines.contains(kMoonSkin));
    EXPECT_EQ(store().moneyAndStuff.total_money, 950);
    EXPECT_EQ(store().RandomRange(), 0);  // only the moon skin left: nothing bought
    EXPECT_EQ(store().moneyAndStuff.total_money, 950);

    openWith(1000, allBut({5, 24}));
    LogCapture log;
    const int skin = store().RandomRange();
    ASSERT_TRUE(skin == 5 || skin == 24);
    EXPECT_TRUE(log.contains(LogLevel::Info, skin == 5 ? "SKIN SELECTED: 0" : "SKIN SELECTED: 1"));
}

TEST_F(Draw, TheClickPaysAtOnceAndTheRevealUnlocksTheSkin) {
    openWith(50, {});
    LogCapture log;
    ASSERT_TRUE(draw->buttonRandom->click());
    EXPECT_EQ(store().moneyAndStuff.total_money, 0);  // taken before any animation
    EXPECT_FALSE(draw->buttonRandom->interactable);
    EXPECT_EQ(store().moneyAndStuff.skines.size(), 3u);
    const int skin = store().moneyAndStuff.skines.entries().back().key;
    EXPECT_NE(skin, kMoonSkin);
    SceneObject& item = *draw->content->object().child(static_cast<std::size_t>(skin));
    EXPECT_TRUE(item.findChild("Ball")->activeSelf());  // still locked until the reveal
    frames(1);
    EXPECT_EQ(draw->coins->text, "0");
    seconds(9);  // sweeps of 4/3 s, two or three, then about 2.3 s of easing
    EXPECT_FALSE(item.findChild("Ball")->activeSelf());
    EXPECT_TRUE(item.findChild("Text")->activeSelf());
    EXPECT_TRUE(item.findChild("Image")->getComponent<Button>()->interactable);
    EXPECT_EQ(log.count("BOTH ARE DISABLED"), 1);
    EXPECT_FALSE(draw->animationWhite->object().activeSelf());
}

// Each sweep runs from the left end to the right end and back; a draw makes two or three.
TEST_F(Draw, TwoOrThreeSweepsBeforeTheEasing) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        openWith(50, allBut({7, 8}), seed);  // neither candidate sits at the right end
        ScrollView& view = *draw->scrollbar;
        ASSERT_TRUE(draw->buttonRandom->click());
        int sweeps = 0;
        bool atRight = false;
        for (int f = 0; f < 600; ++f) {
            frames(1);
            const bool right = view.horizontalNormalizedPosition() > 0.999f;
            if (right && !atRight) ++sweeps;
            atRight = right;
        }
        EXPECT_TRUE(sweeps == 2 || sweeps == 3) << "seed " << seed << ": " << sweeps;
        seen.insert(sweeps);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3}));
}

// The carousel's tick and the reveal's fanfare go through the carousel's own source, muted
// with the sound effects.
TEST_F(Draw, TheTickAndTheRevealAreSilentWithSoundEffectsOff) {
    for (const bool off : {false, true}) {
        SCOPED_TRACE(off ? "sound effects off" : "sound effects on");
        openWith(50, {}, 1, [off](Settings& s) { s.set("sfx", off ? 1 : 0); });
        ASSERT_TRUE(draw->buttonRandom->click());
        seconds(9);
        const AudioMixer& mixer = rt->audio();
        const std::string tick = gameSounds().tick->name, win = gameSounds().win->name;
        EXPECT_GT(mixer.playCount(tick), 0);
        EXPECT_EQ(mixer.playCount(win), 1);
        EXPECT_EQ(mixer.audibleCount(tick) > 0, !off);
        EXPECT_EQ(mixer.audibleCount(win), off ? 0 : 1);
    }
}

}  // namespace
}  // namespace mw
