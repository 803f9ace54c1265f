/*
 * Checks how a list of arguments becomes options, or an error text in place of an exception. Each
 * test hands `parseCommandLine` a literal list and reads `ok()`, `error` or the options, so the
 * tests share no state and can run in any order. Size and seed get much of the attention because
 * their defaults depend on whether the run is headless. The last test calls the number parsers
 * `parseInteger` and `parseNumber` directly.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

TEST(CommandLine, DefaultsDependOnHeadless) {
    const auto window = parseCommandLine({});
    ASSERT_TRUE(window.ok());
    EXPECT_FALSE(window.options.headless);
    EXPECT_EQ(window.options.width(), 540);
    EXPECT_EQ(window.options.height(), 960);
    EXPECT_EQ(window.options.seed, 1u);

    const auto headless = parseCommandLine({"--headless"});
    ASSERT_TRUE(headless.ok());
    EXPECT_EQ(headless.options.width(), 1080);
    EXPECT_EQ(headless.options.height(), 1920);
    EXPECT_DOUBLE_EQ(headless.options.frameTime, 1.0 / 60.0);
}

// A window deals a fresh column every launch; headless runs stay on seed 1 so scripts repeat.
TEST(CommandLine, TheSeedIsTheClocksOnlyInAWindowWithoutSeed) {
    // Differs from the default seed 1 and from the given seed 9, so each result shows which source
    // it came from.
    constexpr std::uint64_t kTicks = 1234567;
    EXPECT_EQ(parseCommandLine({}).options.seedFor(kTicks), kTicks);
    EXPECT_EQ(parseCommandLine({"--headless"}).options.seedFor(kTicks), 1u);
    EXPECT_EQ(parseCommandLine({"--script", "x"}).options.seedFor(kTicks), 1u);
    EXPECT_EQ(parseCommandLine({"--seed", "9"}).options.seedFor(kTicks), 9u);
    // The given seed equals the default here, yet the clock must not replace it. The options
    // therefore have to know that the flag was given; comparing the seed with 1 would not tell.
    EXPECT_EQ(parseCommandLine({"--seed=1"}).options.seedFor(kTicks), 1u);
}

TEST(CommandLine, ReadsEveryFlagInBothForms) {
    // The seed is the largest 64-bit unsigned value, 2^64 - 1, so reading it through a signed or
    // floating type would lose it. The script name holds a space, as each argument arrives already
    // split.
    const auto r = parseCommandLine({"--headless", "--autoplay", "--script", "a b.txt",
                                     "--seed=18446744073709551615", "--data-dir", "/tmp/mw", "--dt=0.02",
                                     "--screen", "999x1500", "--quit-after=2.5", "--attract"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_TRUE(r.options.attract);
    EXPECT_FALSE(parseCommandLine({}).options.attract);
    EXPECT_EQ(r.options.scriptPath, "a b.txt");
    EXPECT_EQ(r.options.seed, 18446744073709551615u);
    EXPECT_EQ(r.options.dataDir, "/tmp/mw");
    EXPECT_DOUBLE_EQ(r.options.frameTime, 0.02);
    EXPECT_EQ(r.options.width(), 999);
    EXPECT_EQ(r.options.height(), 1500);
    EXPECT_EQ(r.options.quitAfter, 2.5);
    EXPECT_EQ(parseCommandLine({"--screen", "1x10"}).options.height(), 10);  // the shortest screen
    EXPECT_FALSE(parseCommandLine({}).options.quitAfter);
}

TEST(CommandLine, AScriptMeansHeadless) {
    const auto r = parseCommandLine({"--script", "play.txt"});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.options.headless);
}

TEST(CommandLine, BadFlagsAreNamedNeverThrown) {
    struct Case {
        std::vector<std::string> args;
        std::string named;  // the message names this
    };
    // Values are refused at their limits as well as for their form: the seed here is one above the
    // largest accepted, and 2 and 1e-9 are positive frame times outside the allowed range. A
    // repeated flag is an error even in its other form, and `--help` with `-h` counts as one flag
    // given twice, named by the later spelling.
    const Case cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"-x"}, "-x"},
        {{"play.txt"}, "play.txt"},
        {{"--seed"}, "--seed"},
        {{"--seed", "abc"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--seed="}, "--seed"},
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "-0.1"}, "--dt"},
        {{"--dt", "nan"}, "--dt"},
        {{"--dt", "inf"}, "--dt"},
        {{"--dt", "2"}, "--dt"},
        {{"--dt", "1e-9"}, "--dt"},
        {{"--dt", "0.016s"}, "--dt"},
        {{"--screen", "1080"}, "--screen"},
        {{"--screen", "0x100"}, "--screen"},
        {{"--screen", "100x-5"}, "--screen"},
        {{"--screen", "99999999999x1"}, "--screen"},
        {{"--screen", "10x20x30"}, "--screen"},
        {{"--screen", "x"}, "--screen"},
        {{"--script"}, "--script"},
        {{"--script", ""}, "--script"},
        {{"--data-dir"}, "--data-dir"},
        {{"--headless=yes"}, "--headless"},
        {{"--attract=1"}, "--attract"},
        {{"--quit-after"}, "--quit-after"},
        {{"--quit-after", "-1"}, "--quit-after"},
        {{"--quit-after", "nan"}, "--quit-after"},
        {{"--quit-after", "1e9"}, "--quit-after"},
        {{"--screen", "100x9"}, "--screen"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given more than once"},
        {{"--data-dir=a", "--data-dir", "b"}, "--data-dir is given more than once"},
        {{"--headless", "--headless"}, "--headless is given more than once"},
        {{"--help", "-h"}, "-h is given more than once"},
        {{"--script", "a", "--script=b"}, "--script is given more than once"},
    };
    for (const auto& c : cases) {
        const auto r = parseCommandLine(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        // Looks for the name anywhere in the message, so the wording around it may change freely.
        EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
    }
}

TEST(CommandLine, NumbersAreWholeTextOrNothing) {
    EXPECT_EQ(parseInteger("+42"), 42);
    EXPECT_EQ(parseInteger("-7"), -7);
    EXPECT_FALSE(parseInteger("4 2"));
    EXPECT_FALSE(parseInteger("++4"));
    EXPECT_FALSE(parseInteger("99999999999999999999"));
    EXPECT_DOUBLE_EQ(*parseNumber("+3600"), 3600);
    EXPECT_DOUBLE_EQ(*parseNumber("-.5"), -0.5);
    // Too large for a double: it is refused and does not become infinity.
    EXPECT_FALSE(parseNumber("1e999"));
    EXPECT_FALSE(parseNumber(""));
    // Hexadecimal is refused, though `strtod` would read this as 16.
    EXPECT_FALSE(parseNumber("0x10"));
}

}  // namespace
}  // namespace mw
