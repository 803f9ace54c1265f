#include "app/log_output.h"

#include <gtest/gtest.h>

#include <sstream>

namespace mw {
namespace {

// A name from a script or a file may hold any byte; a LOG line shows control characters as
// \xNN (a terminal reading the output must not act on them) and stays one line.
TEST(LogOutput, ControlCharactersInALineAreEscaped) {
    std::ostringstream out;
    const Log::Sink sink = streamLogSink(out);
    sink(LogLevel::Warning, std::string("click a\x1b[2Jb\x07\n\rc\x7f") + "\xc3\xb1");
    EXPECT_EQ(out.str(), "LOG warning click a\\x1b[2Jb\\x07  c\\x7f\xc3\xb1\n");
    EXPECT_EQ(singleLine(std::string("a\0b", 3)), "a\\x00b");
}

}  // namespace
}  // namespace mw
