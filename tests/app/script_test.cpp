/*
 * Checks how parseScript turns script text into commands, or into errors that carry the number of
 * the offending line. Commands and errors come back together in one result, and ok() tells whether
 * it can be used. The tests go from well-formed scripts, through lines that must be refused, to
 * limits that depend on a frame time or on the sum of earlier lines. Nothing is run here: bad
 * words, ranges and totals have to be caught while parsing.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include "platform/scene/input.h"

namespace mw {
namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ReadsEveryCommand) {
    const Script s = parseScript(
        "# a climb\n"
        "\n"
        "frames 10\n"
        "seconds 2.5\n"
        "press 540 300\n"
        "move -20.5 +40\n"
        "release\n"
        "tap 100 200\n"
        "back\n"
        "click Main Camera\n"
        "toggle music toggle off\n"
        "autoplay on\n"
        "clock +3600\n"
        "ads fill 0.5\n"
        "state\n"
        "screenshot shots/intro 1.png\n"
        "   quit   \r\n");
    // The streamed text is evaluated only when the assertion fails, so errors[0] is not read from
    // an empty list on a passing run.
    ASSERT_TRUE(s.ok()) << s.errors[0].message();
    const std::vector<Kind> kinds{Kind::Frames, Kind::Seconds, Kind::Press, Kind::Move,       Kind::Release,
                                  Kind::Tap,    Kind::Back,    Kind::Click, Kind::Toggle,     Kind::Autoplay,
                                  Kind::Clock,  Kind::Ads,     Kind::State, Kind::Screenshot, Kind::Quit};
    // Must stop the test on a mismatch, because the checks below index up to commands[14].
    ASSERT_EQ(s.commands.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(s.commands[i].kind, kinds[i]) << i;

    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].frames, 10);
    EXPECT_DOUBLE_EQ(s.commands[1].seconds, 2.5);
    EXPECT_FLOAT_EQ(s.commands[3].x, -20.5f);
    EXPECT_FLOAT_EQ(s.commands[3].y, 40);
    EXPECT_EQ(s.commands[7].name, "Main Camera");
    // The last word is the state and all words before it are the name, so "music toggle off"
    // splits into "music toggle" and off. A lone "toggle on" therefore has no name and is refused
    // further down.
    EXPECT_EQ(s.commands[8].name, "music toggle");
    EXPECT_FALSE(s.commands[8].on);
    EXPECT_TRUE(s.commands[9].on);
    EXPECT_DOUBLE_EQ(s.commands[10].seconds, 3600);
    // The words stay as text in the command, although their values are already checked while
    // parsing.
    EXPECT_EQ(s.commands[11].words, (std::vector<std::string>{"fill", "0.5"}));
    EXPECT_EQ(s.commands[13].name, "shots/intro 1.png");
    EXPECT_EQ(s.commands[14].line, 17);
}

TEST(Script, KeysPadAndFocus) {
    const Script s = parseScript(
        "key Left down\nkey space\nkey Return up\npad Start\npad b down\npad stick -0.5 1\nfocus off\n");
    ASSERT_TRUE(s.ok()) << s.errors[0].message();
    ASSERT_EQ(s.commands.size(), 7u);
    using K = ScriptCommand::Kind;
    using S = ScriptCommand::Stroke;
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, K::Key);
    EXPECT_EQ(c[0].code, static_cast<std::uint8_t>(Key::Left));
    EXPECT_EQ(c[0].stroke, S::Down);
    EXPECT_EQ(c[1].code, static_cast<std::uint8_t>(Key::Space));  // names in any case
    // Without a stroke word the key goes down and up again.
    EXPECT_EQ(c[1].stroke, S::PressAndRelease);
    // "Return" in a script is another name for Key::Enter.
    EXPECT_EQ(c[2].code, static_cast<std::uint8_t>(Key::Enter));
    EXPECT_EQ(c[2].stroke, S::Up);
    EXPECT_EQ(c[3].kind, K::Pad);
    EXPECT_EQ(c[3].code, static_cast<std::uint8_t>(PadButton::Start));
    EXPECT_EQ(c[4].code, static_cast<std::uint8_t>(PadButton::B));
    EXPECT_EQ(c[5].kind, K::PadStick);
    EXPECT_FLOAT_EQ(c[5].x, -0.5f);
    EXPECT_FLOAT_EQ(c[5].y, 1.0f);
    EXPECT_EQ(c[6].kind, K::Focus);
    EXPECT_FALSE(c[6].on);
}

TEST(Script, MalformedLinesAreReportedWithTheirNumber) {
    // Each entry breaks one rule: unknown word, missing or extra argument, wrong type, or out of
    // range. "Frames 1" is here because command words, unlike key names, are case-sensitive.
    const char* bad[] = {
        "jump",
        "frames",
        "frames ten",
        "frames -1",
        "frames 1.5",
        "frames 100000001",
        "frames 1 2",
        "seconds",
        "seconds -1",
        "seconds nan",
        "seconds 1e7",
        "press 1",
        "press 1 2 3",
        "press x 2",
        "tap 1 inf",
        "move 1e9 0",
        "release now",
        "back 1",
        "click",
        "toggle music_toggle",
        "toggle a maybe",
        "toggle on",
        "autoplay",
        "autoplay yes",
        "clock",
        "clock soon",
        "clock +1 +2",
        "ads",
        "state now",
        "screenshot",
        "quit 0",
        "Frames 1",
        "frames\x01 1",
        "\xff\xfe",
        // The ad words are checked before anything runs too.
        "ads rewarded fail",
        "ads fill 2",
        "ads fill -0.1",
        "ads delay 601",
        "ads video 0",
        "ads video nan",
        "ads finish now",
        "ads close 1",
        "key",
        "key Banana",
        "key P sideways",
        "key P down up",
        "pad",
        "pad X",
        "pad A held",
        "pad stick 0",
        "pad stick 2 0",
        "pad stick x 0",
        "focus",
        "focus maybe",
    };
    for (const char* line : bad) {
        const Script s = parseScript(std::string("frames 1\n# fine\n\n") + line + "\nstate\n");
        ASSERT_EQ(s.errors.size(), 1u) << line;
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(s.errors[0].line, 4) << line;
        const std::string message = s.errors[0].message();
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(message.rfind("script line 4: '", 0), 0u) << message;
    }
}

TEST(Script, SecondsAreBoundedInFramesLikeFrames) {
    // Ten thousand seconds at the shortest frame time are a hundred million frames: the most.
    EXPECT_TRUE(parseScript("seconds 10000\n", 0.0001).ok());
    // 10000.01 s / 0.0001 s is 100,000,100 frames, just past the limit.
    EXPECT_FALSE(parseScript("seconds 10000.01\n", 0.0001).ok());
    // A longer frame time allows more seconds: 1,000,000 s at 60 frames a second is 60,000,000
    // frames.
    EXPECT_TRUE(parseScript("seconds 1000000\n", 1.0 / 60).ok());
    const Script s = parseScript("seconds 20000\n", 0.0001);
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_NE(s.errors[0].message().find("more than 100000000 frames"), std::string::npos)
        << s.errors[0].message();
}

TEST(Script, ErrorMessagesShowTheLinePrintably) {
    // The escape ends after 01 because x is no hex digit, so the line holds one control byte
    // followed by a plain x.
    const Script s = parseScript("frames\x01x 1\n" + std::string(200, 'z') + "\n");
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_NE(s.errors[0].message().find("frames\\x01x 1"), std::string::npos);
    EXPECT_EQ(s.errors[1].line, 2);
    // The bad line alone has 200 characters, so a shorter message proves that it was cut.
    EXPECT_LT(s.errors[1].message().size(), 200u);
}

TEST(Script, EmptyAndCommentOnlyScriptsHaveNothingToDo) {
    for (const char* text : {"", "\n\n", "# only words\n   # indented\n", "\r\n\t\n"}) {
        const Script s = parseScript(text);
        EXPECT_TRUE(s.ok());
        EXPECT_TRUE(s.commands.empty());
    }
}

TEST(Script, AScriptOfGarbageKeepsOnlyTheFirstErrors) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "nonsense\n";
    const Script s = parseScript(text);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.errors.size(), 20u);
    EXPECT_EQ(s.errors.back().line, 20);
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

// Each step is within a million seconds, and where they take the clock within a hundred years.
TEST(ScriptClock, TheStepsMoveTheWallClockAtMostAHundredYearsInAll) {
    std::string script;
    // 3155 steps make 3,155,000,000 s, just under a hundred years of 365.25 days, which are
    // 3,155,760,000 s.
    for (int i = 0; i < 3155; ++i) script += "clock +1000000\n";
    EXPECT_TRUE(parseScript(script).ok());
    // Stepping back makes room for another step forward: the limit is on where the clock stands,
    // not on the sum of the step sizes.
    EXPECT_TRUE(parseScript(script + "clock -1000000\nclock +1000000\n").ok());
    const Script over = parseScript(script + "clock +1000000\n");
    ASSERT_FALSE(over.ok());
    // The error belongs to the step that crosses the limit, here the 3156th.
    EXPECT_EQ(over.errors.front().line, 3156);
}

}  // namespace
}  // namespace mw
