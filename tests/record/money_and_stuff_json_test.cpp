/*
 * Pins down the JSON form of a progress record in both directions. Doubles are checked first,
 * since exp has to survive a trip through text unchanged; then the printer's choice of fields, the
 * round trip from text to record and back, and the reasons given for refused text. The tables hold
 * one case per row, so a new rule usually needs only a new row.
 */
#include "record/money_and_stuff_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mw {
namespace {

// The switch to an exponent depends on the digits needed, not on size alone: 1e15 prints as 1E+15,
// while 1234567890123456 stays in plain digits. A printed digit may differ from the literal:
// 1234567890123456.7 is stored as ...456.75, prints as ...456.8, and that text reads back to the
// same double.
TEST(ProgressJson, DoublesReadAsTheRecordsRuntimeWritesThem) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {123.4, "123.4"},
        {1000000.25, "1000000.25"},
        {100, "100.0"},
        {2147483647.0, "2147483647.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e14, "100000000000000.0"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1234567890123456.0"},
        {1234567890123456.7, "1234567890123456.8"},
        {1e21, "1E+21"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {0.0001, "0.0001"},
        {0.000123, "0.000123"},
        {0.00001, "1E-05"},
        {5e-324, "4.94065645841247E-324"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {-2.5, "-2.5"},
        {std::numeric_limits<double>::quiet_NaN(), "\"NaN\""},
        {HUGE_VAL, "\"Infinity\""},
        {-HUGE_VAL, "\"-Infinity\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonDouble(c.value), c.text);
        // And every form reads back to the same bits.
        auto parsed = parseProgressJson(std::string(R"({"total_money":0,"skines":[],"exp":)") + c.text + "}");
        ASSERT_TRUE(parsed.ok) << c.text << ": " << parsed.error;
        // NaN equals nothing, itself included, so it needs its own check.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(parsed.record.exp));
        } else {
            // -0.0 == 0.0 holds, so a lost sign would pass the comparison below.
            EXPECT_EQ(std::signbit(parsed.record.exp), std::signbit(c.value));
            EXPECT_EQ(parsed.record.exp, c.value) << c.text;
        }
    }
}

TEST(ProgressJson, PrintsValuesOnlyWhenOneIsFalse) {
    MoneyAndStuff r = MoneyAndStuff::makeNew();
    EXPECT_EQ(progressJson(r), R"({"total_money":0,"skines":[0,1],"exp":0.0})");
    // One false value brings out the whole list, in step with the keys, not just the false entry.
    r.skines.add(23, false);
    EXPECT_EQ(progressJson(r), R"({"total_money":0,"skines":[0,1,23],"values":[true,true,false],"exp":0.0})");
    // A null map prints as null, not as [], so the two stay apart in text.
    r.skines = SkinMap::null();
    EXPECT_EQ(progressJson(r), R"({"total_money":0,"skines":null,"exp":0.0})");
}

TEST(ProgressJson, ParsesWhatItPrints) {
    for (const char* text : {R"({"total_money":-5,"skines":[0,1],"exp":-0.0})",
                             R"({"total_money":7,"skines":[3,1],"values":[true,false],"exp":2.5})",
                             R"({"total_money":3,"skines":null,"exp":1.0})",
                             R"({"total_money":2147483647,"skines":[],"exp":1E+15})"}) {
        auto parsed = parseProgressJson(text);
        ASSERT_TRUE(parsed.ok) << text << ": " << parsed.error;
        // Comparing text with text also proves that key order is kept: [3,1] must not come back
        // sorted.
        EXPECT_EQ(progressJson(parsed.record), text);
    }
    // Fields may come in any order with any spacing; printing puts them back in the fixed order.
    auto spaced = parseProgressJson(" {\n \"exp\" : 1.5 , \"skines\" : [ 4 , 2 ] , \"total_money\" : 9 }\n");
    ASSERT_TRUE(spaced.ok) << spaced.error;
    EXPECT_EQ(progressJson(spaced.record), R"({"total_money":9,"skines":[4,2],"exp":1.5})");
    // Each skin read counts as one change to the map, so two skins give version 2.
    EXPECT_EQ(spaced.record.skines.version(), 2);
    auto none = parseProgressJson(R"({"null":true})");
    ASSERT_TRUE(none.ok);
    EXPECT_TRUE(none.noRecord);
}

TEST(ProgressJson, RefusesTextThatIsNotARecord) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "expected '{'"},
        {"{}", "needs total_money, skines and exp"},
        {R"({"total_money":1,"skines":[]})", "needs total_money"},
        {R"({"total_money":1.5,"skines":[],"exp":0})", "expected a whole number"},
        {R"({"total_money":2147483648,"skines":[],"exp":0})", "out of the Int32 range"},
        {R"({"total_money":1,"skines":[1,1],"exp":0})", "skin 1 listed twice"},
        {R"({"total_money":1,"skines":[1,2],"values":[true],"exp":0})", "differ in length"},
        {R"({"total_money":1,"skines":null,"values":[],"exp":0})", "a null map has no values"},
        {R"({"total_money":1,"skines":[],"exp":1e999})", "out of the Double range"},
        {R"({"total_money":1,"skines":[],"exp":"lots"})", "expected a number"},
        {R"({"total_money":1,"total_money":2,"skines":[],"exp":0})", "given twice"},
        {R"({"total_money":1,"skines":[],"exp":0,"level":3})", "unknown field \"level\""},
        {R"({"total_money":1,"skines":[],"exp":0} x)", "text after the record"},
        {R"({"null":false})", "\"null\" must be true"},
        {R"({"null":true,"exp":0})", "a null record has no other fields"},
        {R"({"total_money":01,"skines":[],"exp":0})", "leading zero"},
        {R"({"total_money":1,"skines":[],"exp":0)", "expected '}'"},
    };
    for (const auto& c : cases) {
        auto parsed = parseProgressJson(c.text);
        EXPECT_FALSE(parsed.ok) << c.text;
        // Only a part of the message is matched, so the words around the reason may change freely.
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.text << ": " << parsed.error;
    }
}

}  // namespace
}  // namespace mw
