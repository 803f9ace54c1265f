#include "platform/ui/text_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace mw {
namespace {

// Every letter (a whole UTF-8 sequence) is half the pixel size wide, a line as tall as the size.
class HalfWidthLetters : public TextMeasure {
public:
    int lineWidth(std::string_view line, int pixelSize) override {
        int letters = 0;
        for (char c : line) letters += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
        return letters * pixelSize / 2;
    }
    int height(int lines, int pixelSize) override { return lines * pixelSize; }
};

int widestLine(const std::string& lines, int pixels) {
    HalfWidthLetters m;
    int widest = 0;
    for (std::string_view l : textLines(lines)) widest = std::max(widest, m.lineWidth(l, pixels));
    return widest;
}

TEST(TextFit, ShrinksToTheLargestSizeThatFitsThenCutsAtTheFloor) {
    HalfWidthLetters m;
    struct Case {
        const char* text;
        int box, floor;
        int pixels;
        const char* shown;
    };
    const Case cases[] = {
        {"RÉCORD", 300, 20, 60, "RÉCORD"},                    // 180 wide at 60: as it is
        {"2147483647", 300, 20, 60, "2147483647"},            // exactly the width
        {"21474836470", 300, 20, 54, "21474836470"},          // 11 letters of 27 (297 pixels)
        {"FIN DEL JUEGO", 300, 40, 46, "FIN DEL JUEGO"},      // 13 letters of 23 (299 pixels)
        {"FIN DEL JUEGO!!", 300, 40, 40, "FIN DEL JUEGO!!"},  // at the floor, 15 of 20: the width itself
        {"Supersalto potente", 300, 40, 40, "Supersalto pot\u2026"},  // at the floor: 15 letters
        {"ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ", 100, 40, 40, "ÉÉÉÉ\u2026"},        // cut between letters, never inside one
        {"Level Up!", 10, 40, 40, "\u2026"},                          // nothing but the ellipsis has room
    };
    for (const Case& c : cases) {
        const FittedText f = fitText(c.text, 60, c.floor, c.box, 60, false, m);
        EXPECT_EQ(f.pixelSize, c.pixels) << c.text;
        EXPECT_EQ(f.lines, c.shown) << c.text;
        EXPECT_EQ(f.cut, f.lines != c.text) << c.text;
        if (std::string(c.shown) != "\u2026") {
            EXPECT_LE(widestLine(f.lines, f.pixelSize), c.box) << c.text;
        }
    }
}

TEST(TextFit, TooTallForItsBoxShrinksToo) {
    HalfWidthLetters m;
    const FittedText f = fitText("Tap\r\nto jump...", 60, 10, 1000, 100, false, m);
    EXPECT_EQ(f.pixelSize, 50);  // two lines of 50 fill the 100 pixels
    EXPECT_EQ(f.lines, "Tap\nto jump...");
    EXPECT_FALSE(f.cut);
}

TEST(TextFit, ASentenceWrapsBetweenWordsAndShrinksUntilItsLinesFit) {
    HalfWidthLetters m;
    const std::string sentence = "Error loading the ad, check your connection and try again.";
    // At 40: 20 letters a line, "Error loading the ad," ... four lines of 40 do not fit 120.
    const FittedText f = fitText(sentence, 40, 10, 400, 120, true, m);
    EXPECT_FALSE(f.cut);
    EXPECT_LT(f.pixelSize, 40);
    const auto lines = textLines(f.lines);
    EXPECT_GT(lines.size(), 1u);
    EXPECT_LE(static_cast<int>(lines.size()) * f.pixelSize, 120);
    EXPECT_LE(widestLine(f.lines, f.pixelSize), 400);
    // The words are all there, in order, a space turned into each break.
    std::string back = f.lines;
    for (char& c : back)
        if (c == '\n') c = ' ';
    EXPECT_EQ(back, sentence);
    // One size up does not fit.
    const FittedText up = fitText(sentence, f.pixelSize + 1, f.pixelSize + 1, 400, 120, true, m);
    EXPECT_TRUE(up.cut);
}

// The last word of a sentence does not stand alone on its line when the line before can give
// it company; a line that would then run too wide keeps it alone.
TEST(TextFit, ALastWordIsNotLeftAloneOnItsLine) {
    HalfWidthLetters m;
    struct Case {
        const char* text;
        int width;
        const char* lines;
    } cases[] = {
        // At 20 pixels a letter is 10 wide: 15 letters a line at 150.
        {"Bounce on pads x1.1.", 150, "Bounce on\npads x1.1."},
        {"Jumps get stronger x1.1.", 100, "Jumps get\nstronger\nx1.1."},  // "stronger x1.1." is too wide
        {"One two", 60, "One\ntwo"},  // nothing to give: the line before is one word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FittedText f = fitText(c.text, 20, 20, c.width, 400, true, m);
        EXPECT_EQ(f.lines, c.lines);
    }
}

TEST(TextFit, ASentenceThatCannotFitKeepsTheLinesThatDoAndEndsInAnEllipsis) {
    HalfWidthLetters m;
    const FittedText f =
        fitText("one two three four five six seven eight nine ten", 40, 20, 100, 40, true, m);
    EXPECT_TRUE(f.cut);
    EXPECT_EQ(f.pixelSize, 20);
    // 10 letters a line at 20, two lines in 40 pixels.
    EXPECT_EQ(f.lines, "one two\nthree fou\u2026");
    EXPECT_LE(widestLine(f.lines, 20), 100);
}

TEST(TextFit, OddInputsGiveAFitAndNoCrash) {
    HalfWidthLetters m;
    EXPECT_EQ(fitText("", 40, 20, 100, 40, true, m).lines, "");
    EXPECT_EQ(fitText("  spaced   out  ", 40, 20, 1000, 40, true, m).lines, "spaced out");
    const FittedText zero = fitText("Level Up!", 40, 20, 0, 0, true, m);
    EXPECT_TRUE(zero.cut);
    EXPECT_EQ(zero.lines, "\u2026");
    EXPECT_EQ(fitText("x", 0, -5, 100, 100, false, m).pixelSize, 1);  // sizes held to at least 1
}

}  // namespace
}  // namespace mw
