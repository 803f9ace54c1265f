/*
 * Plays script commands through a `Driver` on a real `Runtime` and checks what the game saw,
 * logged and printed. The fixture builds one small scene of buttons, toggles and two probe
 * components, whose callbacks write into the fixture's vectors. Most tests play a whole script
 * through `run`; the last two queue commands and advance them turn by turn. Frame counts are exact
 * throughout, so a command that used one frame more or less would fail here.
 */
#include "app/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "app/autoplay.h"
#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/ui/button.h"

namespace mw {
namespace {

// What the game saw of the pointer, frame by frame.
struct InputSeen {
    bool began, held, ended;
    Vec2 pointer;
};

class InputProbe : public Component {
public:
    // Points to the fixture's vector and is not owned. The scene builder sets it right after
    // adding the component, because `onFrame` uses it without a check.
    std::vector<InputSeen>* seen = nullptr;
    void onFrame() override {
        seen->push_back({input().pressBegan(), input().pressHeld(), input().pressEnded(), input().pointer()});
    }
};

class QuitOnFrame : public Component {
public:
    // The count is already 1 during the first frame, so the default 0 never matches and the game
    // keeps running.
    std::uint64_t frame = 0;
    void onFrame() override {
        if (time().frameCount() == frame) device().quit();
    }
};

class DriverTest : public ::testing::Test {
protected:
    DriverTest() {
        // Runs when the scene is loaded, at the end of this constructor. By then all the fixture's
        // members exist, including those declared further down.
        runtime.registerScene(0, [this](Scene& scene) {
            auto button = [&](const char* name, bool interactable, bool active) {
                SceneObject& o = scene.createObject(name);
                Button& b = o.addComponent<Button>();
                b.interactable = interactable;
                b.onClick.push_back([this, name] { clicked.push_back(name); });
                o.setActive(active);
            };
            button("Hidden", true, false);  // an inactive copy first: the active one below is found
            button("Restart", true, true);
            button("Locked", false, true);
            button("Hidden", true, true);
            button("Asleep", true, false);
            scene.createObject("floor");
            auto toggle = [&](const char* name, bool interactable) {
                Toggle& t = scene.createObject(name).addComponent<Toggle>();
                t.interactable = interactable;
                t.addListener([this](bool on) { toggled.push_back(on); });
            };
            toggle("music_toggle", true);
            toggle("sfx_toggle", false);
            scene.createObject("probe").addComponent<InputProbe>().seen = &seen;
            // Copies the value while the scene is built, so changing `quitOnFrame` in a test body
            // would come too late. The tests set the component's own `frame` instead.
            scene.createObject("quitter").addComponent<QuitOnFrame>().frame = quitOnFrame;
        });
        runtime.loadSceneNow(0);
    }

    // Runs a script's text, which must be well formed.
    void run(const std::string& text) {
        const Script script = parseScript(text);
        // A failed assertion here leaves only `run`, not the test that called it. `errors[0]` is
        // read only on failure, when the script has an error to show.
        ASSERT_TRUE(script.ok()) << script.errors[0].message();
        driver.run(script.commands);
    }

    std::vector<const char*> clicked;
    std::vector<bool> toggled;
    std::vector<InputSeen> seen;
    std::uint64_t quitOnFrame = 0;
    LogCapture log;
    Runtime runtime;
    Autoplay autoplay;
    std::ostringstream out;
    // Declared last because it is built from `runtime`, `autoplay` and `out`, which must exist
    // before it and outlive it. Its options are the frame time in seconds and the screen size.
    Driver driver{runtime, autoplay, DriverOptions{0.02, 999, 1500}, out};
};

TEST_F(DriverTest, ClickPressesTheFirstActiveButtonOfThatName) {
    run("click Restart\nclick Hidden\n");
    EXPECT_EQ(clicked, (std::vector<const char*>{"Restart", "Hidden"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DriverTest, ClickThatDoesNothingSaysSo) {
    struct Case {
        const char* command;
        LogLevel level;
        const char* line;
    };
    // A name or component that does not exist gives a warning, since the script is mistaken. An
    // object that is merely inactive or locked gives an info line, since that can happen in normal
    // play.
    const Case cases[] = {
        {"click Nowhere", LogLevel::Warning, "click Nowhere: there is no object of that name"},
        {"click Asleep", LogLevel::Info, "click Asleep: the object is not active, nothing happens"},
        {"click Locked", LogLevel::Info, "click Locked: the button is not interactable, nothing happens"},
        {"click floor", LogLevel::Warning, "click floor: the object has no button"},
        {"toggle sfx_toggle on", LogLevel::Info,
         "toggle sfx_toggle on: the toggle is not interactable, nothing happens"},
        {"toggle Restart on", LogLevel::Warning, "toggle Restart on: the object has no toggle"},
        {"toggle nothing off", LogLevel::Warning, "toggle nothing off: there is no object of that name"},
    };
    for (const auto& c : cases) {
        run(c.command);
        EXPECT_TRUE(log.contains(c.level, c.line)) << c.command;
    }
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(toggled.empty());
    // Together with the checks in the loop, this shows that each command logs exactly one line.
    EXPECT_EQ(log.lines().size(), std::size(cases));
}

TEST_F(DriverTest, ToggleSetsTheStateAsAPressWould) {
    // The second `on` changes nothing, so the listener is not called. `off` then reports false,
    // and the click flips the toggle back to true: three calls for four commands.
    run("toggle music_toggle on\ntoggle music_toggle on\ntoggle music_toggle off\nclick music_toggle\n");
    EXPECT_EQ(toggled, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(runtime.findActive("music_toggle")->getComponent<Toggle>()->isOn());
}

TEST_F(DriverTest, StatePrintsOneLine) {
    run("frames 3\nstate\n");
    const std::string text = out.str();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.rfind("STATE {", 0), 0u) << text;
    // The first line break is also the last character, so the output is a single complete line.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    EXPECT_NE(text.find("\"frame\":3"), std::string::npos) << text;
}

TEST_F(DriverTest, TapPressesOneFrameAndReleasesTheNext) {
    // `tap` runs two frames itself, one pressed and one released; with `frames 1` that makes three
    // entries.
    run("tap 100 250\nframes 1\n");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].began);
    EXPECT_TRUE(seen[0].held);
    EXPECT_FALSE(seen[0].ended);
    EXPECT_FLOAT_EQ(seen[0].pointer.x, 100);
    EXPECT_FLOAT_EQ(seen[0].pointer.y, 250);
    EXPECT_FALSE(seen[1].began);
    EXPECT_FALSE(seen[1].held);
    EXPECT_TRUE(seen[1].ended);
    EXPECT_FALSE(seen[2].began || seen[2].held || seen[2].ended);
}

TEST_F(DriverTest, PressMoveReleaseReachTheNextFrame) {
    // `press`, `move` and `release` use no frames of their own; the next frame picks them up. The
    // frames are 2 + 1 + 1 = 4.
    run("press 10 20\nframes 2\nmove 30 40\nframes 1\nrelease\nframes 1\n");
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].began && seen[0].held);
    EXPECT_TRUE(!seen[1].began && seen[1].held);
    EXPECT_FLOAT_EQ(seen[2].pointer.x, 30);
    EXPECT_TRUE(seen[2].held);
    EXPECT_TRUE(seen[3].ended && !seen[3].held);
    // The release carries no position, so the pointer stays where the last move put it.
    EXPECT_FLOAT_EQ(seen[3].pointer.y, 40);
    EXPECT_EQ(runtime.input().screenWidth(), 999);
    EXPECT_EQ(runtime.input().screenHeight(), 1500);
}

TEST_F(DriverTest, SecondsRunWholeFramesAtTheFrameTime) {
    // At 0.02 seconds a frame, 1 second is 50 frames, 0.03 is one and a half and runs 2, and 0
    // runs none.
    run("seconds 1\nseconds 0.03\nseconds 0\n");
    EXPECT_EQ(runtime.time().frameCount(), 50u + 2u);
    EXPECT_FLOAT_EQ(runtime.time().realDeltaTime(), 0.02f);
}

TEST_F(DriverTest, QuitEndsTheScript) {
    run("frames 2\nquit\nframes 5\nstate\n");
    EXPECT_EQ(runtime.time().frameCount(), 2u);
    EXPECT_TRUE(out.str().empty());
    EXPECT_TRUE(driver.finished());
}

TEST_F(DriverTest, TheGameQuittingEndsTheScriptAtThatFrame) {
    runtime.findActive("quitter")->getComponent<QuitOnFrame>()->frame = 4;
    run("frames 10\nstate\n");
    EXPECT_EQ(runtime.time().frameCount(), 4u);
    EXPECT_TRUE(out.str().empty());
    EXPECT_TRUE(log.contains(LogLevel::Info, "script stopped at line 1: the game quit"));
}

TEST_F(DriverTest, ClockAutoplayBackAndAds) {
    const auto before = runtime.clock().now();
    run("clock +3600\nautoplay on\nback\nads fill 0.5\n");
    // The tolerance leaves room for real time passing between the two readings.
    EXPECT_NEAR(WallClock::secondsBetween(before, runtime.clock().now()), 3600, 5);
    EXPECT_TRUE(autoplay.enabled());
    EXPECT_TRUE(log.contains(LogLevel::Info, "ads: fill 0.5"));  // steered on the simulated network
    EXPECT_FLOAT_EQ(runtime.ads().simulation().fill, 0.5f);
    // `back` waits for a frame, as the pointer commands do.
    run("frames 1\n");
    EXPECT_TRUE(runtime.input().backPressed());

    std::vector<std::string> steered;
    // The hook receives the words after `ads`, already split.
    driver.setAdsHook([&](const std::vector<std::string>& words) { steered = words; });
    run("ads delay 3\nautoplay off\n");
    EXPECT_EQ(steered, (std::vector<std::string>{"delay", "3"}));
    EXPECT_FALSE(autoplay.enabled());
}

// The page plays a script a few frames per browser frame: the same frames and lines as a
// run in one go, the last frame of each turn drawn, and more commands queued while it plays.
TEST_F(DriverTest, AQueuedScriptAdvancesByTheFrameBudget) {
    const Script script = parseScript("frames 5\nstate\nseconds 0.1\nstate\n");
    ASSERT_TRUE(script.ok());
    driver.queue(script.commands);
    int drawn = 0;
    const std::function<void()> render = [&] { ++drawn; };
    std::vector<std::uint64_t> framesAfterTurn;
    while (driver.advance(2, render)) framesAfterTurn.push_back(runtime.time().frameCount());
    // With a budget of 2, the third turn finishes `frames 5`, prints the state, which costs no
    // frame, and starts on `seconds 0.1`. The fifth turn reaches frame 10 and returns false, so
    // the loop records only four counts.
    EXPECT_EQ(framesAfterTurn, (std::vector<std::uint64_t>{2, 4, 6, 8}));
    EXPECT_EQ(runtime.time().frameCount(), 10u);  // the last turn ran the final frames and the state
    // One drawing for each of the five turns, not one for each of the ten frames.
    EXPECT_EQ(drawn, 5);
    EXPECT_FALSE(driver.scriptPending());
    const std::string printed = out.str();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2);

    driver.queue(parseScript("frames 3\n").commands);
    EXPECT_TRUE(driver.scriptPending());
    // The budget is a limit, not a target: only the 3 queued frames run, and false says nothing is
    // left.
    EXPECT_FALSE(driver.advance(100, render));
    EXPECT_EQ(runtime.time().frameCount(), 13u);
}

TEST_F(DriverTest, TheGameQuittingStopsAQueuedScriptAtThatFrame) {
    runtime.findActive("quitter")->getComponent<QuitOnFrame>()->frame = 4;
    driver.queue(parseScript("frames 3\nframes 10\nstate\n").commands);
    while (driver.advance(1)) {
    }
    EXPECT_EQ(runtime.time().frameCount(), 4u);
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(out.str().empty());
    EXPECT_TRUE(log.contains(LogLevel::Info, "script stopped at line 2: the game quit"));
}

}  // namespace
}  // namespace mw
