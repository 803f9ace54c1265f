#include <gtest/gtest.h>

#include "platform/device/log.h"
#include "platform/sdl/font_lookup.h"

namespace mw::sdl {
namespace {

// Whichever face a lookup found stands in for the missing one; with neither, the texts are not
// drawn and the log says why.
TEST(FontFiles, EitherFaceStandsInForTheOther) {
    const FontFace regular{"/f/Regular.ttf", 0, false};
    const FontFace bold{"/f/Bold.ttf", 1, true};
    struct Case {
        FontFace regular, bold;
        std::string wantRegular, wantBold;
    };
    for (const Case& c :
         {Case{regular, bold, regular.path, bold.path}, Case{regular, {}, regular.path, regular.path},
          Case{{}, bold, bold.path, bold.path}}) {
        LogCapture log;
        const FontFiles files = completeFontFiles({c.regular, c.bold}, "none");
        EXPECT_EQ(files.regular.path, c.wantRegular);
        EXPECT_EQ(files.bold.path, c.wantBold);
        EXPECT_TRUE(log.contains(LogLevel::Info, "Font: " + c.wantRegular + ", bold: " + c.wantBold));
    }
    LogCapture log;
    const FontFiles none = completeFontFiles({}, "No font here: texts are not drawn");
    EXPECT_FALSE(none.regular.found());
    EXPECT_FALSE(none.bold.found());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "No font here: texts are not drawn"));
}

// A lookup started ahead gives the next one its answer, the same as looking up then; the one
// after that looks up afresh.
TEST(FontFiles, ALookupStartedAheadIsTheOneTheWindowGets) {
    const FontFiles now = findSystemFonts();
    findSystemFontsAhead();
    const FontFiles ahead = findSystemFonts();
    EXPECT_EQ(ahead.regular.path, now.regular.path);
    EXPECT_EQ(ahead.bold.path, now.bold.path);
    EXPECT_EQ(ahead.bold.heavy, now.bold.heavy);
    EXPECT_EQ(findSystemFonts().regular.path, now.regular.path);
}

}  // namespace
}  // namespace mw::sdl
