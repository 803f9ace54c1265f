// The game on a keyboard and a game controller, through the script's key and pad commands: the
// same Input calls the window makes.
#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay.h"
#include "app/driver.h"
#include "character/input_touch.h"
#include "game/pause_card.h"
#include "platform/audio/audio_mixer.h"
#include "platform/device/device.h"
#include "platform/ui/pointer_events.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

class Keys : public GameFixture {
protected:
    // A returning player (no tutorial), as most tests want.
    void startReturning() {
        start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    }
    void run(const std::string& text) {
        const Script script = parseScript(text);
        ASSERT_TRUE(script.ok()) << script.errors[0].message();
        Driver driver(*rt, autoplay, DriverOptions{kDt, 1080, 1920}, out);
        driver.run(script.commands);
    }
    std::string highlighted() const {
        const SceneObject* h = rt->highlight().current();
        return h ? h->name() : "(none)";
    }
    void fallOut() { fall(2); }
    Autoplay autoplay;
    std::ostringstream out;
};

// Holding a key steers with the same ramp and the same return as a press held on that half of
// the lower screen.
TEST_F(Keys, SteeringKeysPadAndStickRampAndReturnExactlyAsAHeldPress) {
    struct Case {
        const char* hold;
        const char* release;
        bool right;
    };
    const Case cases[] = {
        {"key Right down", "key Right up", true},     {"key D down", "key D up", true},
        {"key Left down", "key Left up", false},      {"key A down", "key A up", false},
        {"pad Right down", "pad Right up", true},     {"pad stick -0.9 0.1", "pad stick 0 0", false},
        {"pad stick 0.8 0", "pad stick 0.2 0", true},
    };
    auto ramp = [&](const std::string& hold, const std::string& release) {
        startReturning();
        launch();
        std::vector<float> values;
        run(hold + "\n");
        for (int i = 0; i < 20; ++i) {
            frames(1);
            values.push_back(gameLaunch(*rt).live.inputTouch->HorizontalTouch);
        }
        run(release + "\n");
        for (int i = 0; i < 20; ++i) {
            frames(1);
            values.push_back(gameLaunch(*rt).live.inputTouch->HorizontalTouch);
        }
        return values;
    };
    const auto pressRight = ramp("press 900 100", "release");
    const auto pressLeft = ramp("press 100 100", "release");
    ASSERT_NEAR(pressRight[5], 6 * 4.0f / 60, 1e-4);  // the press itself ramps
    for (const Case& c : cases)
        EXPECT_EQ(ramp(c.hold, c.release), c.right ? pressRight : pressLeft) << c.hold;
}

TEST_F(Keys, TapKeysStartTheRunAndLaunchFromTheFloor) {
    for (const char* tapKey : {"key Space", "key Up", "key W", "key Enter", "pad A"}) {
        startReturning();
        seconds(0.5f);
        run(std::string(tapKey) + "\n");
        EXPECT_TRUE(character().okLogo()) << tapKey;
        seconds(1.2f);
        EXPECT_TRUE(character().isGrounded) << tapKey;
        run(std::string(tapKey) + "\nframes 3\n");
        EXPECT_GT(body().velocity().y, 1) << tapKey;
        EXPECT_FALSE(character().isGrounded) << tapKey;
    }
}

TEST_F(Keys, AKeyTapCountsOnceAndDoesNotLingerWhileThePointerRestsAboveTheTapLine) {
    startReturning();
    run("move 540 1800\n");  // the mouse rests high on the screen
    seconds(0.5f);
    run("key Space\n");
    seconds(1.2f);
    run("key Space\nframes 2\n");
    ASSERT_FALSE(character().isGrounded);
    // Back on the floor, no new tap: it stays there.
    body().setVelocity({0, 0});
    character().object().setWorldPosition({0, parts().gameManager->floor->worldPosition().y + 1, 0});
    seconds(1.0f);
    EXPECT_LT(body().velocity().y, 1);
}

TEST_F(Keys, TabAndTheArrowsMoveTheHighlightInReadingOrderAndEnterPressesIt) {
    startReturning();
    seconds(1.5f);                       // the slide uncovers the scene: until then nothing can be reached
    EXPECT_EQ(highlighted(), "(none)");  // the intro highlights nothing: Enter taps
    run("key Tab\n");
    const std::string first = highlighted();
    EXPECT_EQ(first, "sound_toggle");  // the top row, left first
    run("key Tab\nkey Tab\n");
    EXPECT_EQ(highlighted(), "buttonSkins");
    run("key Right\n");
    EXPECT_EQ(highlighted(), "buttonIdioma");
    run("key Shift down\nkey Tab\nkey Shift up\n");
    EXPECT_EQ(highlighted(), "buttonSkins");
    run("key Left\nkey Left\n");
    EXPECT_EQ(highlighted(), first);
    run("key Left\n");  // wraps around to the last
    EXPECT_EQ(highlighted(), "ShowHighScores");
    run("key Enter\n");
    EXPECT_TRUE(rt->findActive("HighScoresPanel"));
    EXPECT_FALSE(character().okLogo());  // none of it was a tap
}

TEST_F(Keys, AHighlightedButtonACardComesOverLosesTheHighlight) {
    startReturning();
    seconds(1.5f);
    run("key Tab\nkey Tab\nkey Tab\n");
    ASSERT_EQ(highlighted(), "buttonSkins");
    frames(30);  // untouched, it stays
    EXPECT_EQ(highlighted(), "buttonSkins");
    // The help panel opens over the row of buttons: a press at the highlighted one no longer
    // reaches it, so the highlight leaves it.
    ASSERT_TRUE(clickByName(*rt, "buttonAyuda"));
    frames(2);
    EXPECT_NE(highlighted(), "buttonSkins");
}

TEST_F(Keys, TheGameOverCardHighlightsRestartAndTheKeyboardAloneRestartsAndVisitsTheSkins) {
    startReturning();
    run("key Space\nseconds 1.2\nkey Space\nseconds 0.5\n");
    EXPECT_EQ(highlighted(), "(none)");  // in a run nothing is highlighted
    fallOut();
    frames(1);
    EXPECT_EQ(highlighted(), "Restart");
    run("key Right\n");
    EXPECT_EQ(highlighted(), "GoToSkins");
    run("key Enter\nseconds 3\n");
    ASSERT_EQ(rt->scene().number(), 1);
    EXPECT_EQ(highlighted(), "(none)");
    run("key Escape\nseconds 3\n");  // back on the skin screen
    ASSERT_EQ(rt->scene().number(), 0);
    EXPECT_FALSE(rt->device().quitRequested());
}

// The reset's question holds the keys' highlight on keeping: Enter at once keeps everything, and
// only a step to the red choice erases.
TEST_F(Keys, TheResetQuestionHighlightsKeepingFirst) {
    startReturning();
    store().moneyAndStuff.addCoins(70);
    run("seconds 1\nclick buttonAyuda\nframes 1\nclick ResetProgress\nframes 1\n");
    EXPECT_EQ(highlighted(), "KeepProgress");
    run("key Enter\nframes 2\n");
    EXPECT_FALSE(rt->scene().find("ResetConfirm")->activeSelf());
    EXPECT_EQ(store().moneyAndStuff.total_money, 70);
    run("click ResetProgress\nframes 1\n");
    EXPECT_EQ(highlighted(), "KeepProgress");
    run("key Right\nframes 1\n");
    EXPECT_EQ(highlighted(), "HARDRESET");
}

// A skin owned far along the carousel, out of sight, is reached by the highlight, which slides
// it to the middle; Enter wears it.
TEST_F(Keys, TheHighlightReachesAnOwnedSkinOutOfSightAndEnterWearsIt) {
    startReturning();
    store().moneyAndStuff.skines.add(9);
    run("seconds 1.5\nkey Tab\nkey Tab\nkey Tab\nkey Enter\nseconds 3\n");
    ASSERT_EQ(rt->scene().number(), 1);
    std::vector<std::string> reached;
    for (int i = 0; i < 4; ++i) {
        run("key Tab\n");
        const SceneObject* h = rt->highlight().current();
        ASSERT_TRUE(h);
        reached.push_back(h->parent() ? h->parent()->name() + "/" + h->name() : h->name());
    }
    EXPECT_EQ(reached, (std::vector<std::string>{"0/Image", "1/Image", "9/Image", "Canvas/ByeBye"}));
    run("key Shift down\nkey Tab\nkey Shift up\nframes 2\n");
    const SceneObject* skin = rt->highlight().current();
    ASSERT_TRUE(skin && skin->parent() && skin->parent()->name() == "9");
    EXPECT_NEAR(screenPointOf(*rt, *skin)->x, rt->input().screenWidth() / 2.0f, 2);  // in the middle
    run("key Enter\nframes 2\n");
    EXPECT_EQ(store().SkinSelected, 9);
}

TEST_F(Keys, EnterOnRestartReloadsTheGameScene) {
    startReturning();
    run("key Space\nseconds 1.2\nkey Space\nseconds 0.5\n");
    fallOut();
    const auto deaths = launchState().cantDeaths;
    run("frames 1\npad A\nseconds 3\n");
    EXPECT_EQ(rt->scene().number(), 0);
    EXPECT_FALSE(launchState().gameOver);
    EXPECT_EQ(launchState().cantDeaths, deaths);
    EXPECT_FALSE(character().okLogo());  // a fresh scene, waiting for its first tap
}

TEST_F(Keys, EscapeClosesThePanelItIsOnBeforeItPauses) {
    startReturning();
    seconds(1.5f);
    ASSERT_TRUE(clickByName(*rt, "buttonAyuda"));
    run("key Escape\n");
    EXPECT_FALSE(rt->findActive("HelpPanel"));
    EXPECT_FALSE(rt->paused());
    run("pad B\n");
    EXPECT_TRUE(rt->paused());
}

// P, Start, Escape and the window losing focus stop time, physics and sound behind the card.
TEST_F(Keys, PauseStopsTimeAndSoundUntilResumed) {
    struct Case {
        const char* pause;
        const char* resume;
    };
    const Case cases[] = {{"key P", "key P"},           {"pad Start", "pad Start"},
                          {"key Escape", "key Escape"}, {"focus off", "click Resume"},
                          {"pad B", "key Enter"},       {"key P", "pad A"}};
    for (const Case& c : cases) {
        startReturning();
        run("seconds 1.5\nkey Space\nseconds 1.2\nkey Space\nseconds 0.2\n");
        run(std::string(c.pause) + "\nframes 2\n");
        ASSERT_TRUE(rt->paused()) << c.pause;
        const float y = character().object().worldPosition().y;
        const double clock = rt->time().gameClock();
        EXPECT_TRUE(rt->findActive("PauseCard")) << c.pause;
        EXPECT_TRUE(rt->audio().paused());
        EXPECT_EQ(highlighted(), "Resume");
        run("seconds 2\nfocus on\nseconds 1\nkey Space\n");  // no tap and no regained focus resumes
        EXPECT_TRUE(rt->paused()) << c.pause;
        EXPECT_EQ(character().object().worldPosition().y, y) << c.pause;
        EXPECT_EQ(rt->time().gameClock(), clock) << c.pause;
        run(std::string(c.resume) + "\nframes 5\n");
        EXPECT_FALSE(rt->paused()) << c.resume;
        EXPECT_FALSE(rt->findActive("PauseCard"));
        EXPECT_FALSE(rt->audio().paused());
        EXPECT_NE(character().object().worldPosition().y, y) << c.resume;
        EXPECT_FALSE(rt->device().quitRequested());
    }
}

TEST_F(Keys, TheCardsQuitQuitsAndAFullScreenAdIsNotPausedOver) {
    startReturning();
    seconds(1.5f);
    rt->input().setCaptured(true);  // what a full-screen ad does while it is up
    run("key P\nfocus off\nframes 2\n");
    EXPECT_FALSE(rt->paused());
    rt->input().setCaptured(false);
    run("focus on\nkey P\nkey Right\n");
    ASSERT_TRUE(rt->paused());
    EXPECT_EQ(highlighted(), "Quit");
    // The card covers the screen: only its own two buttons can be highlighted.
    run("key Tab\n");
    EXPECT_EQ(highlighted(), "Resume");
    run("key Tab\n");
    EXPECT_EQ(highlighted(), "Quit");
    run("key Enter\n");
    EXPECT_TRUE(rt->device().quitRequested());
}

// Where the front end hands the progress over as a file (a browser), the card offers Export and
// Import progress: a press, a tap or the highlight's Enter, asks the front end once and the game
// waits on. Elsewhere the card has neither.
TEST_F(Keys, ThePauseCardAsksTheFrontEndForAProgressFileWhereItOffersOne) {
    using Ask = Device::ProgressFileAsk;
    for (const bool offered : {false, true}) {
        startReturning();
        if (offered) rt->device().offerProgressFiles();
        run("seconds 1.5\nkey P\nframes 2\n");
        ASSERT_TRUE(rt->paused());
        EXPECT_EQ(rt->findActive("ExportProgress") != nullptr, offered);
        EXPECT_EQ(rt->findActive("ImportProgress") != nullptr, offered);
        if (!offered) {
            EXPECT_FALSE(clickByName(*rt, "ExportProgress"));
            EXPECT_EQ(rt->device().takeProgressFileAsk(), Ask::None);
            continue;
        }
        struct Press {
            const char* how;
            Ask ask;
        };
        const Press presses[] = {{"click ExportProgress", Ask::Export},
                                 {"click ImportProgress", Ask::Import},
                                 {"key Tab\nkey Tab\nkey Enter", Ask::Export}};
        for (const Press& p : presses) {
            run(std::string(p.how) + "\nframes 1\n");
            EXPECT_EQ(rt->device().takeProgressFileAsk(), p.ask) << p.how;
            EXPECT_EQ(rt->device().takeProgressFileAsk(), Ask::None) << p.how;
            EXPECT_TRUE(rt->paused()) << p.how;
            EXPECT_TRUE(rt->findActive("PauseCard")) << p.how;
        }
    }
}

}  // namespace
}  // namespace mw
